// Writes a short Ogg Vorbis tone, so that the sound tests play the same kind of file the game ships.
#pragma once

#include <string>

namespace test {

// A sine tone of the given length, mono at 44.1 kHz. False when the file could not be written.
bool writeOggTone(const std::string& path, double seconds);

}  // namespace test
