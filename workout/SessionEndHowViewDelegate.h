#pragma once

// Told which answer the user gave the enjoyment question: 1 red, 2 orange, 3 green.
class SessionEndHowViewDelegate
{
public:
    virtual ~SessionEndHowViewDelegate() = default;
    virtual void onSessionEndHowViewbtnTap(int answer) = 0;
};
