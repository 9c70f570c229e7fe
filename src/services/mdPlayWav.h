#pragma once

#include <string>

namespace qv {

/// Plays a sound file without waiting, when the PlaySound preference is on
/// (never before the preferences exist).
void PlayWav(const std::string& path);

}  // namespace qv
