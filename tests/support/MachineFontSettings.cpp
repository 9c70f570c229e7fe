// Every test program is linked with this file, so that fontconfig, for Qt
// and for the measures of the Word documents alike, reads the machine's
// font settings and fonts and never those of the home folder (a person's
// own settings files, fonts and cache): the tests then draw and measure
// alike whoever runs them, and whatever home a test makes for itself.
//
// It also keeps the leak checker quiet under a long home. Fontconfig 2.14.1
// builds the message "No such file: <path>" for each optional settings file
// it looks for (the home's fontconfig/fonts.conf and fontconfig/conf.d under
// XDG_CONFIG_HOME, else under ~/.config) in a string whose own buffer holds
// 128 characters, and returns early when the file is missing without
// freeing the longer copy it made of a message past that length
// (_FcConfigParse in fcxml.c). Every configuration loaded under a home of
// 85 characters or more then loses memory, and the run ends in a leak
// report although every test passed. Without the home, fontconfig does not
// look there.

#include <fontconfig/fontconfig.h>

namespace {

// As the program starts, before main: before anything has loaded
// fontconfig's settings, which are read afresh for each configuration made.
[[maybe_unused]] const bool kHomeFontSettingsIgnored = [] {
  FcConfigEnableHome(FcFalse);
  return true;
}();

}  // namespace
