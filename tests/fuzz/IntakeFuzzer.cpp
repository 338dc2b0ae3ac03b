// libFuzzer target: arbitrary colour sequences, ends of line and clock steps
// fed into a fresh engine whose radix also comes from the input. Any crash,
// sanitizer report or escaping exception is a finding.
//
// Input layout: byte 0 picks the radix; then a sequence of operations, each
// an op byte followed by its operands:
//   op % 4 == 0  end of line (-1)
//   op % 4 == 1  one colour: 3 bytes (24-bit), or with bit 7 of op set 4
//                bytes taken as any signed 32-bit value
//   op % 4 == 2  a whole line: id, type, size bytes and size digit bytes;
//                the checksum is made right (bit 7 of op set: two more bytes
//                give the checksum digits as they are), then the colours and -1
//   op % 4 == 3  the clock moves by (next byte) x 100 ms
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "encoder/Encoder.h"
#include "engine/Engine.h"
#include "host/Startup.h"
#include "intake/LineProtocol.h"
#include "platform/ManualPlatform.h"
#include "platform/Platform.h"

namespace {

namespace fs = std::filesystem;

// A scratch directory for the engine's files, made once per process.
struct Workspace {
  std::string dir;
  std::string params;
  Workspace() {
    char pattern[] = "/tmp/pellam-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) std::abort();
    dir = std::string(made) + "/";
    params = dir + "Params.ini";
    pellam::ManualPlatform platform;
    std::string strings = "-- game texts\r\nchainesWOW = {\r\n";
    const char* texts[] = {"Durotar",      "PasDeCible", "PasDePet", "Corruption", "Nagrand",
                           "D\xE9moniste", "Orc",        "Rang 2",   "Tanaris",    "Mille pointes"};
    for (int round = 0; round < 20; ++round) {
      for (const char* text : texts) strings += std::string("\"") + text + "\",\r\n";
    }
    strings += "}\r\n";
    (void)platform.WriteFile(dir + "SavedVariables.lua", strings);
    (void)platform.WriteFile(params, "[Path]\r\nAddonSaveFile=" + dir + "SavedVariables.lua\r\nTraceRep=" + dir +
                                         "\r\n[Graph]\r\nBaseColorNumber=86\r\n");
  }
  ~Workspace() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Every input starts from the same files: no journal or trace from before.
  void Clean(pellam::Platform& platform) const {
    for (const char* name : {"Trace.txt", "Trace2.txt", "Mess.txt"}) (void)platform.RemoveFile(dir + name);
  }
};

const Workspace& Work() {
  static const Workspace workspace;
  return workspace;
}

int32_t RadixOf(uint8_t b) {
  // Mostly the radixes the add-on can draw, sometimes a setting no add-on
  // could match (a missing key reads as 0).
  static const int32_t odd[] = {0,
                                1,
                                -1,
                                87,
                                100,
                                255,
                                256,
                                1000,
                                65536,
                                std::numeric_limits<int32_t>::max(),
                                std::numeric_limits<int32_t>::min()};
  if (b < 224) return 2 + b % 85;
  return odd[(b - 224) % (sizeof odd / sizeof odd[0])];
}

class Reader {
 public:
  Reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool more() const { return pos_ < size_; }
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

void Colour(pellam::Engine& e, int32_t value) { pellam::SaisieInfoValue(e, value); }

void WholeLine(pellam::Engine& e, int32_t radix, Reader& in, bool raw_checksum) {
  const int32_t digit_limit = radix >= 2 && radix <= 86 ? radix : 86;
  std::vector<int32_t> digits;
  digits.push_back(in.Byte() % 86);     // id
  digits.push_back(in.Byte() % 16);     // type
  const int32_t size = in.Byte() % 72;  // 0..71: 71 is one too many
  digits.push_back(size);
  int32_t sum = 0;
  for (int32_t d : digits) sum += d;
  for (int32_t i = 0; i < size; ++i) {
    const int32_t d = in.Byte() % digit_limit;
    digits.push_back(d);
    sum += d;
  }
  if (raw_checksum || radix < 2 || radix > 86) {
    digits.push_back(in.Byte() % 86);
    digits.push_back(in.Byte() % 86);
  } else {
    digits.push_back(std::min(sum / radix, 85));
    digits.push_back(sum % radix);
  }
  for (int32_t c : pellam::encoder::DigitsToColours(digits)) Colour(e, c);
  Colour(e, -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const Workspace& work = Work();
  pellam::ManualPlatform platform;
  work.Clean(platform);
  pellam::Engine e(platform);
  pellam::RunStartup(e, work.params);

  Reader in(data, size);
  const int32_t radix = RadixOf(in.Byte());
  e.settings.BaseColorNumber = radix;

  int lines = 0;
  while (in.more() && lines < 400) {
    const uint8_t op = in.Byte();
    switch (op % 4) {
      case 0:
        Colour(e, -1);
        ++lines;
        break;
      case 1:
        if (op & 0x80) {
          uint32_t v = 0;
          for (int i = 0; i < 4; ++i) v = v << 8 | in.Byte();
          Colour(e, static_cast<int32_t>(v));
        } else {
          int32_t v = 0;
          for (int i = 0; i < 3; ++i) v = v << 8 | in.Byte();
          Colour(e, v);
        }
        break;
      case 2:
        WholeLine(e, radix, in, (op & 0x80) != 0);
        ++lines;
        break;
      default: platform.AdvanceMs(100.0 * in.Byte()); break;
    }
  }
  e.logs.Flush();
  return 0;
}
