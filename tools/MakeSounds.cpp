// Writes the program's sounds into a folder: "Alert.wav" (two falling notes,
// played with the program's messages) and "Blip.wav" / "Blip Low.wav"
// (short high and low ticks of the counting keys). Synthesised, so that the
// files are our own and the same at every build.
//
// Usage: qv_make_sounds <folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Note {
  double frequency;
  double seconds;
  double volume;
};

// A sine note with a short rise and an exponential fall, so that it starts
// and ends without a click.
void AddNote(std::vector<std::int16_t>& samples, const Note& note) {
  const int count = static_cast<int>(note.seconds * kRate);
  const int rise = kRate / 400;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double envelope = std::exp(-4.0 * i / count);
    if (i < rise) envelope *= static_cast<double>(i) / rise;
    if (count - i < rise) envelope *= static_cast<double>(count - i) / rise;
    const double value = note.volume * envelope *
                         (std::sin(2 * kPi * note.frequency * t) + 0.25 * std::sin(4 * kPi * note.frequency * t));
    samples.push_back(static_cast<std::int16_t>(std::lround(value * 26000.0)));
  }
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  PutLittleEndian(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, 1, 2);  // mono
  PutLittleEndian(out, kRate, 4);
  PutLittleEndian(out, kRate * 2, 4);
  PutLittleEndian(out, 2, 2);
  PutLittleEndian(out, 16, 2);
  out += "data";
  PutLittleEndian(out, dataBytes, 4);
  for (std::int16_t sample : samples) PutLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  struct Sound {
    const char* name;
    std::vector<Note> notes;
  } const sounds[] = {
      {"Alert.wav", {{880.0, 0.12, 0.6}, {660.0, 0.22, 0.6}}},
      {"Blip.wav", {{1320.0, 0.045, 0.45}}},
      {"Blip Low.wav", {{740.0, 0.05, 0.45}}},
  };
  for (const Sound& sound : sounds) {
    std::vector<std::int16_t> samples;
    for (const Note& note : sound.notes) AddNote(samples, note);
    if (!WriteWav(folder + "/" + sound.name, samples)) {
      std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), sound.name);
      return 1;
    }
  }
  return 0;
}
