<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Midline</name>
    <message id="Lang_MaintTitle">
        <source>Lang_MaintTitle</source>
        <translation>Midline</translation>
    </message>
    <message id="Lang_Notify_TimeForExercise">
        <source>Lang_Notify_TimeForExercise</source>
        <translation>Time for your core workout. Your next session is ready.</translation>
    </message>
    <message id="Lang_Notify_LaunchApp">
        <source>Lang_Notify_LaunchApp</source>
        <translation>Open Midline</translation>
    </message>
    <message id="START">
        <source>START</source>
        <translation>START</translation>
    </message>
    <message id="INFORMATION">
        <source>INFORMATION</source>
        <translation>INFORMATION</translation>
    </message>
    <message id="DIFFICULTY">
        <source>DIFFICULTY</source>
        <translation>DIFFICULTY</translation>
    </message>
    <message id="RESULTS">
        <source>RESULTS</source>
        <translation>RESULTS</translation>
    </message>
    <message id="OTHER APPS">
        <source>OTHER APPS</source>
        <translation>OTHER APPS</translation>
    </message>
    <message id="Lang_Settings">
        <source>Lang_Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="Lang_News">
        <source>Lang_News</source>
        <translation>What&apos;s new</translation>
    </message>
    <message id="Lang_Improve">
        <source>Lang_Improve</source>
        <translation>Help us improve</translation>
    </message>
    <message id="Lang_AreYou">
        <source>Lang_AreYou</source>
        <translation>Are you male or female? Midline uses this to pick your workout plan.</translation>
    </message>
    <message id="Lang_Male">
        <source>Lang_Male</source>
        <translation>Male</translation>
    </message>
    <message id="Lang_Female">
        <source>Lang_Female</source>
        <translation>Female</translation>
    </message>
    <message id="Lang_Settings_Sessions">
        <source>Lang_Settings_Sessions</source>
        <translation>Sessions</translation>
    </message>
    <message id="RETURN">
        <source>RETURN</source>
        <translation>BACK</translation>
    </message>
    <message id="Lang_Start">
        <source>Lang_Start</source>
        <translation>Start</translation>
    </message>
    <message id="Lang_Exercises">
        <source>Lang_Exercises</source>
        <translation>Exercises</translation>
    </message>
    <message id="Lang_Target">
        <source>Lang_Target</source>
        <translation>Target</translation>
    </message>
    <message id="Lang_Session_i">
        <source>Lang_Session_i</source>
        <translation>Session %d</translation>
    </message>
    <message id="Lang_START">
        <source>Lang_START</source>
        <translation>START</translation>
    </message>
    <message id="Lang_STOP">
        <source>Lang_STOP</source>
        <translation>STOP</translation>
    </message>
    <message id="Lang_NEXT">
        <source>Lang_NEXT</source>
        <translation>NEXT</translation>
    </message>
    <message id="Lang_FINISH">
        <source>Lang_FINISH</source>
        <translation>FINISH</translation>
    </message>
    <message id="Lang_Previous">
        <source>Lang_Previous</source>
        <translation>PREVIOUS</translation>
    </message>
    <message id="Target: %d %@">
        <source>Target: %d %@</source>
        <translation>Target: %d %@</translation>
    </message>
    <message id="Lang_PressStart_Alert">
        <source>Lang_PressStart_Alert</source>
        <translation>Press START when you are ready. A three-second countdown runs before each exercise.</translation>
    </message>
    <message id="Lang_OK">
        <source>Lang_OK</source>
        <translation>OK</translation>
    </message>
    <message id="Lang_CountDown_1">
        <source>Lang_CountDown_1</source>
        <translation>3</translation>
    </message>
    <message id="Lang_CountDown_2">
        <source>Lang_CountDown_2</source>
        <translation>2</translation>
    </message>
    <message id="Lang_CountDown_3">
        <source>Lang_CountDown_3</source>
        <translation>1</translation>
    </message>
    <message id="Lang_TimeLeft_i_Sec">
        <source>Lang_TimeLeft_i_Sec</source>
        <translation>%d sec left</translation>
    </message>
    <message id="Lang_Finished">
        <source>Lang_Finished</source>
        <translation>That was the last exercise!</translation>
    </message>
    <message id="Lang_NextExercise">
        <source>Lang_NextExercise</source>
        <translation>Next: %@</translation>
    </message>
    <message id="Lang_HowManySecAchieved">
        <source>Lang_HowManySecAchieved</source>
        <translation>How many seconds did you hold?</translation>
    </message>
    <message id="Lang_HowManyRepCompleted">
        <source>Lang_HowManyRepCompleted</source>
        <translation>How many reps did you complete?</translation>
    </message>
    <message id="Lang_RestPage_Title">
        <source>Lang_RestPage_Title</source>
        <translation>Rest</translation>
    </message>
    <message id="Lang_RestPage_TimeRemain">
        <source>Lang_RestPage_TimeRemain</source>
        <translation>Rest time left</translation>
    </message>
    <message id="Lang_RestPage_Save">
        <source>Lang_RestPage_Save</source>
        <translation>Save</translation>
    </message>
    <message id="Lang_RestPage_Next">
        <source>Lang_RestPage_Next</source>
        <translation>Next</translation>
    </message>
    <message id="Lang_Finish">
        <source>Lang_Finish</source>
        <translation>Finish</translation>
    </message>
    <message id="Lang_Saved">
        <source>Lang_Saved</source>
        <translation>Saved</translation>
    </message>
    <message id="Lang_SaveFailed_Alert">
        <source>Lang_SaveFailed_Alert</source>
        <translation>Your result could not be saved. Please try again.</translation>
    </message>
    <message id="Lang_Session_Finished">
        <source>Lang_Session_Finished</source>
        <translation>Session complete!</translation>
    </message>
    <message id="Lang_Completed_Exercises">
        <source>Lang_Completed_Exercises</source>
        <translation>Here is what you achieved</translation>
    </message>
    <message id="Lang_More_Results">
        <source>Lang_More_Results</source>
        <translation>More results</translation>
    </message>
    <message id="Lang_Continue">
        <source>Lang_Continue</source>
        <translation>Continue</translation>
    </message>
    <message id="Lang_Support_Review">
        <source>Lang_Support_Review</source>
        <translation>Rate Midline</translation>
    </message>
    <message id="Lang_How_Are_You_Enjoying">
        <source>Lang_How_Are_You_Enjoying</source>
        <translation>How are you enjoying Midline?</translation>
    </message>
    <message id="Lang_Rate_App_url_IOS11">
        <source>Lang_Rate_App_url_IOS11</source>
        <translation>https://midline.example.org/rate</translation>
    </message>
    <message id="Lang_Select_Session">
        <source>Lang_Select_Session</source>
        <translation>Select</translation>
    </message>
    <message id="Lang_Next_Session">
        <source>Lang_Next_Session</source>
        <translation>Choose your next session</translation>
    </message>
    <message id="Lang_Session_Number">
        <source>Lang_Session_Number</source>
        <translation>Session %d</translation>
    </message>
    <message id="Difficulty">
        <source>Difficulty</source>
        <translation>Difficulty</translation>
    </message>
    <message id="LevelLabel">
        <source>LevelLabel</source>
        <translation>Choose your level</translation>
    </message>
    <message id="Lang_LevelSeconds_i_i">
        <source>Lang_LevelSeconds_i_i</source>
        <translation>%d seconds per exercise, %d seconds of rest</translation>
    </message>
    <message id="Easy">
        <source>Easy</source>
        <translation>Easy</translation>
    </message>
    <message id="Medium">
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message id="Hard">
        <source>Hard</source>
        <translation>Hard</translation>
    </message>
    <message id="Lang_Gender">
        <source>Lang_Gender</source>
        <translation>Gender</translation>
    </message>
    <message id="Lang_Gender_Male">
        <source>Lang_Gender_Male</source>
        <translation>Male</translation>
    </message>
    <message id="Lang_Gender_Female">
        <source>Lang_Gender_Female</source>
        <translation>Female</translation>
    </message>
    <message id="Lang_MusicHelp">
        <source>Lang_MusicHelp</source>
        <translation>Play your own songs during workouts. Turn music on, then choose songs from your music library.</translation>
    </message>
    <message id="Lang_Music_Settings">
        <source>Lang_Music_Settings</source>
        <translation>Music settings</translation>
    </message>
    <message id="Lang_Music_Music">
        <source>Lang_Music_Music</source>
        <translation>Music</translation>
    </message>
    <message id="Lang_Music_Shuffle">
        <source>Lang_Music_Shuffle</source>
        <translation>Shuffle</translation>
    </message>
    <message id="Lang_Music_CurSelected">
        <source>Lang_Music_CurSelected</source>
        <translation>Selected songs</translation>
    </message>
    <message id="Lang_Music_SelectNewSongs">
        <source>Lang_Music_SelectNewSongs</source>
        <translation>Choose songs</translation>
    </message>
    <message id="Lang_Music_Disabled_Warning_Title">
        <source>Lang_Music_Disabled_Warning_Title</source>
        <translation>Music library unavailable</translation>
    </message>
    <message id="Lang_Music_Disabled_Warning_Body">
        <source>Lang_Music_Disabled_Warning_Body</source>
        <translation>Midline is not allowed to use your music library, so music has been turned off. Allow access to play your own songs during workouts.</translation>
    </message>
    <message id="Lang_Settings_Reminder">
        <source>Lang_Settings_Reminder</source>
        <translation>Reminders</translation>
    </message>
    <message id="Lang_Settings_Difficulty">
        <source>Lang_Settings_Difficulty</source>
        <translation>Difficulty</translation>
    </message>
    <message id="Lang_Settings_Music">
        <source>Lang_Settings_Music</source>
        <translation>Music</translation>
    </message>
    <message id="Lang_InfoList_GeneralInfo">
        <source>Lang_InfoList_GeneralInfo</source>
        <translation>General information</translation>
    </message>
    <message id="Lang_InfoList_Exercise_List">
        <source>Lang_InfoList_Exercise_List</source>
        <translation>Exercises</translation>
    </message>
    <message id="Lang_InfoList_Feedback">
        <source>Lang_InfoList_Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message id="Lang_InfoList_Misc">
        <source>Lang_InfoList_Misc</source>
        <translation>About</translation>
    </message>
    <message id="Lang_Notify_AtTime">
        <source>Lang_Notify_AtTime</source>
        <translation>At</translation>
    </message>
    <message id="Lang_Notify_Every">
        <source>Lang_Notify_Every</source>
        <translation>Every (days)</translation>
    </message>
    <message id="Lang_Notify_Alarm">
        <source>Lang_Notify_Alarm</source>
        <translation>Workout reminders</translation>
    </message>
    <message id="Lang_Notification_Disabled_Warning_Title">
        <source>Lang_Notification_Disabled_Warning_Title</source>
        <translation>No notification service</translation>
    </message>
    <message id="Lang_Notification_Disabled_Warning_Body">
        <source>Lang_Notification_Disabled_Warning_Body</source>
        <translation>No notification service answers on this desktop, so Midline cannot show reminders. Start your desktop's notification service (desktops such as GNOME and KDE Plasma have one; on a plain window manager install one such as dunst or mako), then switch reminders on again.</translation>
    </message>
    <message id="Lang_Information">
        <source>Lang_Information</source>
        <translation>Information</translation>
    </message>
    <message id="Lang_RateMe">
        <source>Lang_RateMe</source>
        <translation>Rate Midline</translation>
    </message>
    <message id="Lang_Tips">
        <source>Lang_Tips</source>
        <translation>Tips</translation>
    </message>
    <message id="FEEDBACK">
        <source>FEEDBACK</source>
        <translation>Feedback</translation>
    </message>
    <message id="Lang_Info_Text1">
        <source>Lang_Info_Text1</source>
        <translation>What Midline is</translation>
    </message>
    <message id="Lang_Info_Text2">
        <source>Lang_Info_Text2</source>
        <translation>Midline coaches short workouts for your abdominal and core muscles. A plan of 30 sessions takes you from simple, controlled moves to harder combinations, with one plan for women and one for men. The first time you press Start, Midline asks which plan to follow; you can change it later under Settings.</translation>
    </message>
    <message id="Lang_Info_Text3">
        <source>Lang_Info_Text3</source>
        <translation>Every session has six exercises. Midline counts you in, times each exercise, marks its start and end with a sound and shows the move in pictures as you go. After each exercise you rest: enter how many repetitions you completed, or how many seconds you held, and save it. Your saved results set your next targets and fill the Results pages.</translation>
    </message>
    <message id="Lang_Info_Text4">
        <source>Lang_Info_Text4</source>
        <translation>How sessions progress</translation>
    </message>
    <message id="Lang_Info_Text5">
        <source>Lang_Info_Text5</source>
        <translation>The sessions get harder step by step: the first ones build the basics, the next add twists and leg work, then come moving planks and full sit-ups, and the last sessions combine the hardest moves. When you reach the end of a session, the following one is ready for your next workout; after session 30 the plan starts again from the beginning.

To repeat a session or move ahead, scroll to another one in the session preview before you start, or choose it under Settings, Sessions. A session is marked as completed once you have saved a result for each of its six exercises.</translation>
    </message>
    <message id="Lang_Info_Text6">
        <source>Lang_Info_Text6</source>
        <translation>Difficulty</translation>
    </message>
    <message id="Lang_Info_Text7">
        <source>Lang_Info_Text7</source>
        <translation>The difficulty sets how long each exercise lasts and how long you rest after it: Easy is 25 seconds of work and 25 seconds of rest, Medium 35 and 20, Hard 45 and 10. Midline starts on Medium.

If you cannot keep good form to the end of an exercise, step down to Easy. Once a whole session feels comfortable, try Hard. You can change the difficulty at any time with the Difficulty button.</translation>
    </message>
    <message id="Lang_Info_Text8">
        <source>Lang_Info_Text8</source>
        <translation>Breathing and form</translation>
    </message>
    <message id="Lang_Info_Text9">
        <source>Lang_Info_Text9</source>
        <translation>Breathe out as you curl, lift or twist, and breathe in as you return. Never hold your breath: if you cannot breathe steadily, slow down.

Before each repetition, tighten your stomach as if bracing for a light push, and keep your lower back close to the floor. Move slowly and under control; a few clean repetitions do more than many rushed ones. Keep your neck long, with a fist-sized gap between chin and chest, and let your hands support your head rather than pull on it. When your form starts to slip, stop and rest.</translation>
    </message>
    <message id="Lang_Info_Text10">
        <source>Lang_Info_Text10</source>
        <translation>Safety and rest days</translation>
    </message>
    <message id="Lang_Info_Text11">
        <source>Lang_Info_Text11</source>
        <translation>Warm up for a few minutes before you start, for example by marching on the spot. Stop at once if you feel sharp or shooting pain, pain in your back or neck, dizziness, chest pain or unusual shortness of breath, and get medical advice if it does not pass. If you are pregnant or have recently given birth, have back, neck or heart problems, or are recovering from an injury or surgery, ask your doctor or a physiotherapist before you begin. Midline gives general guidance, not medical advice.

Your muscles grow stronger while they recover. Three or four sessions a week, with a rest day between them, suit most people. Midline does not plan rest days for you, so leave them in yourself; the reminders under Settings can help you keep a routine. Some soreness a day or two after training is normal; if you are still sore, rest another day.</translation>
    </message>
    <message id="Lang_Info_Text12">
        <source>Lang_Info_Text12</source>
        <translation>Targets and your data</translation>
    </message>
    <message id="Lang_Info_Text13">
        <source>Lang_Info_Text13</source>
        <translation>Each exercise shows a target: the average of your three latest saved results for that exercise, rounded down. Until you have saved a result, the target is 10. Only saved results count, so skipping an exercise leaves its target as it was.

Midline keeps your data on this computer and sends nothing anywhere unless you choose to e-mail us. Your results are in ~/.local/share/org.midline.Midline/UserData.sql, an SQLite database to which Midline only ever adds rows. Your settings and your place in the plan are in ~/.config/org.midline.Midline/Midline.ini. Copy these two files to keep a backup; with Midline closed, delete them to start afresh.</translation>
    </message>
    <message id="Lang_Tips_Text1">
        <source>Lang_Tips_Text1</source>
        <translation>Get more out of every session</translation>
    </message>
    <message id="Lang_Tips_Text2">
        <source>Lang_Tips_Text2</source>
        <translation>&lt;b&gt;Brace before you move.&lt;/b&gt; Tighten your stomach as if bracing for a light push and keep your lower back close to the floor. Hold that brace through every repetition.</translation>
    </message>
    <message id="Lang_Tips_Text3">
        <source>Lang_Tips_Text3</source>
        <translation>&lt;b&gt;Breathe out on the effort.&lt;/b&gt; Exhale as you curl, lift or twist, and inhale as you return. If you catch yourself holding your breath, slow down.</translation>
    </message>
    <message id="Lang_Tips_Text4">
        <source>Lang_Tips_Text4</source>
        <translation>&lt;b&gt;Control beats speed.&lt;/b&gt; Slow, even repetitions work your muscles harder than fast, jerky ones. When your form slips, stop and rest: the count you save should be clean repetitions.</translation>
    </message>
    <message id="Lang_Tips_Text5">
        <source>Lang_Tips_Text5</source>
        <translation>&lt;b&gt;Protect your neck and back.&lt;/b&gt; Keep a fist-sized gap between chin and chest and let your stomach do the lifting, not your hands. Stop at once if anything hurts sharply.</translation>
    </message>
    <message id="Lang_Tips_Text6">
        <source>Lang_Tips_Text6</source>
        <translation>&lt;b&gt;Rest to grow stronger.&lt;/b&gt; Three or four sessions a week, with a day off in between, give your muscles time to recover. The reminders under Settings help you keep the rhythm.</translation>
    </message>
    <message id="Lang_CannotSendMail_Alert">
        <source>Lang_CannotSendMail_Alert</source>
        <translation>No mail app is set up to send e-mail on this computer. Choose a default mail app in your desktop&apos;s settings, then try again.</translation>
    </message>
    <message id="Lang_Suggestion_Alert">
        <source>Lang_Suggestion_Alert</source>
        <translation>Would you like to send us a suggestion by e-mail?</translation>
    </message>
    <message id="Lang_Yes">
        <source>Lang_Yes</source>
        <translation>Yes</translation>
    </message>
    <message id="Lang_No">
        <source>Lang_No</source>
        <translation>No</translation>
    </message>
    <message id="Lang_Suggestions_Subject">
        <source>Lang_Suggestions_Subject</source>
        <translation>Suggestion for Midline</translation>
    </message>
    <message id="Lang_Suggestions_Body">
        <source>Lang_Suggestions_Body</source>
        <translation>Hello Midline team,

My suggestion:

</translation>
    </message>
    <message id="Lang_FeedbackText_Email">
        <source>Lang_FeedbackText_Email</source>
        <translation>Have an idea for Midline, or found something that does not work as it should? Write to us. Your message opens in your own mail app, so you can read it before it goes.</translation>
    </message>
    <message id="Lang_FeedbackText_Review">
        <source>Lang_FeedbackText_Review</source>
        <translation>Enjoying Midline? A short review helps other people find it and tells us what to keep.</translation>
    </message>
    <message id="Lang_FeedbackBtn_Email">
        <source>Lang_FeedbackBtn_Email</source>
        <translation>Send a suggestion</translation>
    </message>
    <message id="Lang_FeedbackBtn_Review">
        <source>Lang_FeedbackBtn_Review</source>
        <translation>Write a review</translation>
    </message>
    <message id="Lang_Misc_Btn1_Text">
        <source>Lang_Misc_Btn1_Text</source>
        <translation>Midline website</translation>
    </message>
    <message id="Lang_Misc_Btn2_Text">
        <source>Lang_Misc_Btn2_Text</source>
        <translation>Privacy</translation>
    </message>
    <message id="Lang_Misc_Btn1_Url">
        <source>Lang_Misc_Btn1_Url</source>
        <translation>https://midline.example.org/</translation>
    </message>
    <message id="Lang_Misc_Btn2_Url">
        <source>Lang_Misc_Btn2_Url</source>
        <translation>https://midline.example.org/privacy</translation>
    </message>
    <message id="Lang_Improve_Title">
        <source>Lang_Improve_Title</source>
        <translation>Help us improve Midline</translation>
    </message>
    <message id="Lang_Improve_Info1">
        <source>Lang_Improve_Info1</source>
        <translation>You have opened Midline a few times now.</translation>
    </message>
    <message id="Lang_Improve_Info2">
        <source>Lang_Improve_Info2</source>
        <translation>What works for you, and what is missing? A review tells us what to do next.</translation>
    </message>
    <message id="Lang_Improve_Info3">
        <source>Lang_Improve_Info3</source>
        <translation>It only takes a minute.</translation>
    </message>
    <message id="Lang_Improve_Write_Review">
        <source>Lang_Improve_Write_Review</source>
        <translation>Write a review</translation>
    </message>
    <message id="Lang_Improve_Url">
        <source>Lang_Improve_Url</source>
        <translation>https://midline.example.org/review</translation>
    </message>
    <message id="Lang_News_Title">
        <source>Lang_News_Title</source>
        <translation>What&apos;s new in Midline</translation>
    </message>
    <message id="Lang_News_Info1">
        <source>Lang_News_Info1</source>
        <translation>Find out what has changed in each version of Midline.</translation>
    </message>
    <message id="Lang_News_Info2">
        <source>Lang_News_Info2</source>
        <translation>The news page also has training tips and answers to common questions.</translation>
    </message>
    <message id="Lang_News_Info3">
        <source>Lang_News_Info3</source>
        <translation>This message shows only until you open the news or close it.</translation>
    </message>
    <message id="Lang_News_Open">
        <source>Lang_News_Open</source>
        <translation>Read the news</translation>
    </message>
    <message id="Lang_News_Url">
        <source>Lang_News_Url</source>
        <translation>https://midline.example.org/news</translation>
    </message>
    <message id="Lang_OtherAppList_Title">
        <source>Lang_OtherAppList_Title</source>
        <translation>Other apps</translation>
    </message>
    <message id="Lang_OtherAppList_Desc">
        <source>Lang_OtherAppList_Desc</source>
        <translation>Free desktop apps that go well with your training: break reminders and timers for long days at the screen, and music players for your sessions. They are made by other people, not by the makers of Midline. If Midline helps you, please rate it.</translation>
    </message>
    <message id="Lang_OtherAppList_JOIN">
        <source>Lang_OtherAppList_JOIN</source>
        <translation>Rate Midline</translation>
    </message>
    <message id="Lang_OtherAppView_MoreInfo">
        <source>Lang_OtherAppView_MoreInfo</source>
        <translation>Visit website</translation>
    </message>
    <message id="Lang_Last_Completed">
        <source>Lang_Last_Completed</source>
        <translation>Last workout</translation>
    </message>
    <message id="Lang_Initial_Reps">
        <source>Lang_Initial_Reps</source>
        <translation>First result</translation>
    </message>
    <message id="Lang_Min_Reps">
        <source>Lang_Min_Reps</source>
        <translation>Lowest</translation>
    </message>
    <message id="Lang_Max_Reps">
        <source>Lang_Max_Reps</source>
        <translation>Best</translation>
    </message>
    <message id="Lang_Average_Reps">
        <source>Lang_Average_Reps</source>
        <translation>Average</translation>
    </message>
    <message id="Lang_Percentage_Improvement">
        <source>Lang_Percentage_Improvement</source>
        <translation>Improvement (%)</translation>
    </message>
    <message id="Lang_Total_Reps">
        <source>Lang_Total_Reps</source>
        <translation>Total</translation>
    </message>
    <message id="Lang_View_Graph">
        <source>Lang_View_Graph</source>
        <translation>View chart</translation>
    </message>
    <message id="IdleInhibitor_Reason">
        <source>IdleInhibitor_Reason</source>
        <translation>Workout in progress</translation>
    </message>
    <message id="StoreReview_Title">
        <source>StoreReview_Title</source>
        <translation>Enjoying Midline?</translation>
    </message>
    <message id="StoreReview_Message">
        <source>StoreReview_Message</source>
        <translation>Tap a star to rate it.</translation>
    </message>
    <message id="StoreReview_NotNow">
        <source>StoreReview_NotNow</source>
        <translation>Not Now</translation>
    </message>
    <message id="StoreReview_Submit">
        <source>StoreReview_Submit</source>
        <translation>Submit</translation>
    </message>
    <message id="StoreReview_Star_i">
        <source>StoreReview_Star_i</source>
        <translation>%i star</translation>
    </message>
    <message id="MediaPicker_Title">
        <source>MediaPicker_Title</source>
        <translation>Songs</translation>
    </message>
    <message id="MediaPicker_Cancel">
        <source>MediaPicker_Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="MediaPicker_Done">
        <source>MediaPicker_Done</source>
        <translation>Done</translation>
    </message>
    <message id="MediaPicker_Search">
        <source>MediaPicker_Search</source>
        <translation>Search songs or artists</translation>
    </message>
    <message id="MediaPicker_UnknownArtist">
        <source>MediaPicker_UnknownArtist</source>
        <translation>Unknown artist</translation>
    </message>
    <message id="MediaPicker_Songs_@">
        <source>MediaPicker_Songs_@</source>
        <translation>%@ songs</translation>
    </message>
    <message id="MediaPicker_OneSong">
        <source>MediaPicker_OneSong</source>
        <translation>1 song</translation>
    </message>
    <message id="MediaPicker_SomeOfSongs_@_@">
        <source>MediaPicker_SomeOfSongs_@_@</source>
        <translation>%@ of %@ songs</translation>
    </message>
    <message id="MediaPicker_Picked_@_@">
        <source>MediaPicker_Picked_@_@</source>
        <translation>%@ · %@ picked</translation>
    </message>
    <message id="MediaPicker_Looking">
        <source>MediaPicker_Looking</source>
        <translation>Looking for songs…</translation>
    </message>
    <message id="MediaPicker_LookingForMore">
        <source>MediaPicker_LookingForMore</source>
        <translation>Looking for new songs…</translation>
    </message>
    <message id="MediaPicker_NoMatch_@">
        <source>MediaPicker_NoMatch_@</source>
        <translation>No songs match “%@”</translation>
    </message>
    <message id="MediaPicker_LookingEmpty">
        <source>MediaPicker_LookingEmpty</source>
        <translation>Looking through your Music folder…</translation>
    </message>
    <message id="MediaPicker_Empty">
        <source>MediaPicker_Empty</source>
        <translation>No songs found.
Add music files to your Music folder.</translation>
    </message>
    <message id="MailComposer_Title">
        <source>MailComposer_Title</source>
        <translation>New Message</translation>
    </message>
    <message id="MailComposer_Cancel">
        <source>MailComposer_Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="MailComposer_Send">
        <source>MailComposer_Send</source>
        <translation>Send</translation>
    </message>
    <message id="MailComposer_To">
        <source>MailComposer_To</source>
        <translation>To:</translation>
    </message>
    <message id="MailComposer_Subject">
        <source>MailComposer_Subject</source>
        <translation>Subject:</translation>
    </message>
    <message id="MailComposer_Sending">
        <source>MailComposer_Sending</source>
        <translation>Opening your mail app…</translation>
    </message>
</context>
</TS>
