/*
 * Hands a sound's path to the platform layer, doing nothing when the preference callback or
 * platform is unset.
 */
#include "services/mdPlayWav.h"

#include "services/ProgramContext.h"

namespace qv {

void PlayWav(const std::string& path) {
  ProgramContext& context = ProgramContext::Current();
  if (!context.PlaySoundPreference || !context.PlaySoundPreference()) return;
  if (auto* p = context.Platform) p->PlaySoundFile(path);
}

}  // namespace qv
