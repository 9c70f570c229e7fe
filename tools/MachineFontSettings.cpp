// Linked into every program of ours but the program itself (the test
// programs, the tools that draw the icons and print the guides as the
// program is built, and the gallery), so that fontconfig, for Qt and for
// the measures of the Word documents alike, reads the machine's font
// settings and fonts and never those of the home folder (a person's own
// settings files, fonts and cache): the tests then draw and measure alike
// whoever runs them, and whatever home a test makes for itself, and the
// guides come out the same whoever builds them.
//
// It also keeps the leak checker quiet under a long home. Fontconfig 2.14.1
// builds the message "No such file: <path>" for each optional settings file
// it looks for (the home's fontconfig/fonts.conf and fontconfig/conf.d under
// XDG_CONFIG_HOME, else under ~/.config) in a string whose own buffer holds
// 128 characters, and returns early when the file is missing without
// freeing the longer copy it made of a message past that length
// (_FcConfigParse in fcxml.c). Every configuration loaded under a home of
// 85 characters or more then loses memory, and a program built with the
// sanitizers ends in a leak report: a test run although every test passed,
// the build where it runs a tool. Without the home, fontconfig does not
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
