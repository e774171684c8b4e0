#pragma once
#include <QString>

// The device idiom: --idiom=phone or --idiom=pad on the command line, else from the screen size.
namespace Device {
enum class Idiom { Phone, Pad };
Idiom idiom();
void setIdiom(Idiom idiom);
inline bool isPad()
{
    return idiom() == Idiom::Pad;
}
// The layout file for a screen with a tablet variant: the base name with "_iPad" appended on the
// pad idiom, the base name itself on any other.
QString layoutName(const QString& base);
// Window size of the idiom: phone 390x844, pad 1024x768.
int windowWidth();
int windowHeight();
} // namespace Device
