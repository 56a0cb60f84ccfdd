/*
 * Writes a game as script lines, fed by a RecordingPlatform that reports back to it. The
 * constructor writes the seed and the record files, Watch hands the game the listened platform,
 * and the entry points, TickDone and End add the play. Clock readings are gathered as runs and
 * written before the next user action or with the tick. Polls that found a key down are written at
 * once. Every line carries the tick it falls in, and after End nothing more is written.
 */
#include "game/replay/replay_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <limits>
#include <regex>
#include <system_error>
#include <type_traits>
#include <utility>

#include "game/core/game.h"
#include "game/records/record_file.h"
#include "game/records/record_folder.h"

namespace kelvane {

namespace fs = std::filesystem;

ReplayRecorder::ReplayRecorder(std::unique_ptr<std::ostream> out, std::optional<uint64_t> seed,
                               const fs::path& recordFolder)
    : m_out(std::move(out)), m_platform(*this) {
  ScriptAction start = Action(ScriptVerb::Seed);
  start.fixedSeed = seed.has_value();
  start.seed = seed.value_or(Platform::kStartSeed);
  if (seed)
    m_platform.FixSeed(*seed);
  else
    m_platform.SeedRandom(start.seed);
  Write(start);
  if (recordFolder.empty()) return;
  for (const char* file : {records::kScoreFile, records::kNameFile}) {
    std::string bytes;
    if (!records::ReadRecordFile(recordFolder / file, bytes)) continue;
    ScriptAction line = Action(ScriptVerb::Record);
    line.file = file;
    // Each record file goes out a line at a time, newline kept, and a last piece without one runs
    // to the end. For "a\nbc": find gives 1, so end is 2 and the text is "a\n"; then find gives
    // npos, the min gives 2, end is 3 and the text is "bc".
    for (size_t at = 0; at < bytes.size();) {
      const size_t end = std::min(bytes.find('\n', at), bytes.size() - 1) + 1;
      line.text = bytes.substr(at, end - at);
      Write(line);
      at = end;
    }
  }
}

ReplayRecorder::~ReplayRecorder() = default;

Platform& ReplayRecorder::Watch(Platform& inner) {
  m_platform.SetInner(inner);
  return m_platform;
}

ScriptAction ReplayRecorder::Action(ScriptVerb verb) const {
  ScriptAction action;
  // Stamped with the tick under way: before the first TickDone every line carries tick 1, and
  // after n ticks n + 1.
  action.tick = m_ticks + 1;
  action.verb = verb;
  return action;
}

void ReplayRecorder::Write(const ScriptAction& action) {
  // After the end nothing is written: a tick the window's timer still runs as it closes would
  // follow the end, and a replay refuses what follows it.
  if (!m_good || m_ended) return;
  *m_out << ScriptLine(action) << '\n';
  // Flushed at each line so a game cut short keeps what was written; once a write fails, every
  // later line is dropped.
  m_out->flush();
  m_good = m_out->good();
  // The game goes on; the recording keeps what was written, and replays to there.
  if (!m_good) std::cerr << "kelvane: the recording of the game stops: it cannot be written\n";
}

void ReplayRecorder::WriteAction(const ScriptAction& action) {
  // Readings gathered since the last written line go out as one Clock line ahead of the action;
  // with none gathered, no Clock line is written.
  if (!m_readings.empty()) {
    ScriptAction readings = Action(ScriptVerb::Clock);
    readings.clock = std::exchange(m_readings, {});
    Write(readings);
  }
  Write(action);
}

void ReplayRecorder::Click(const std::string& control) {
  ScriptAction a = Action(ScriptVerb::Click);
  a.control = control;
  WriteAction(a);
}

void ReplayRecorder::DblClick(const std::string& control) {
  ScriptAction a = Action(ScriptVerb::DblClick);
  a.control = control;
  WriteAction(a);
}

void ReplayRecorder::Focus(const std::string& control) {
  ScriptAction a = Action(ScriptVerb::Focus);
  a.control = control;
  WriteAction(a);
}

void ReplayRecorder::Set(const std::string& control, int value) {
  ScriptAction a = Action(ScriptVerb::Set);
  a.control = control;
  a.value = value;
  WriteAction(a);
}

void ReplayRecorder::Type(const std::string& control, const std::string& text) {
  if (text.empty()) return;  // nothing typed: the game does nothing either
  ScriptAction a = Action(ScriptVerb::Type);
  a.control = control;
  a.text = text;
  WriteAction(a);
}

void ReplayRecorder::Select(const std::string& control, int start, int length) {
  ScriptAction a = Action(ScriptVerb::Select);
  a.control = control;
  a.value = std::max(0, start);
  a.length = std::max(0, length);
  WriteAction(a);
}

void ReplayRecorder::Key(int virtualKey, bool down) {
  // The window hands over only keys with a virtual key code.
  if (virtualKey < 1 || virtualKey > 255) return;
  ScriptAction a = Action(ScriptVerb::Key);
  a.key = virtualKey;
  a.down = down;
  WriteAction(a);
}

void ReplayRecorder::Mouse(MouseAction action, int16_t button, int32_t x, int32_t y) {
  ScriptAction a = Action(ScriptVerb::Mouse);
  a.mouse = action;
  a.button = button;
  // The stage's pixels stay far inside 16 bits, wherever the pointer is dragged.
  constexpr int32_t kLow = std::numeric_limits<int16_t>::min();
  constexpr int32_t kHigh = std::numeric_limits<int16_t>::max();
  // Coordinates beyond the int16_t range saturate: x = 40000 is written as 32767.
  a.x = static_cast<int16_t>(std::clamp(x, kLow, kHigh));
  a.y = static_cast<int16_t>(std::clamp(y, kLow, kHigh));
  WriteAction(a);
}

void ReplayRecorder::Step() {
  WriteAction(Action(ScriptVerb::Step));
}

void ReplayRecorder::TickDone() {
  ScriptAction tick = Action(ScriptVerb::Tick);
  // The tick takes the readings gathered during it, an empty list when there were none, and only
  // then does the count advance, so later lines carry the next tick.
  tick.clock = std::exchange(m_readings, {});
  Write(tick);
  ++m_ticks;
}

void ReplayRecorder::End(Game& game) {
  ScriptAction end = Action(ScriptVerb::End);
  end.score = NumberText(game.score);
  end.survivors = NumberText(game.survivors);
  end.state = StateFingerprint(game);
  WriteAction(end);
  m_ended = true;
}

void ReplayRecorder::ClockRead(uint32_t ms) {
  // Repeated readings of one value fold into a run: 10, 10, 12 gather as {10, 2}, {12, 1}. A run
  // whose count is at the uint32_t maximum stays full, and a new run starts.
  if (!m_readings.empty() && m_readings.back().ms == ms &&
      m_readings.back().count < std::numeric_limits<uint32_t>::max())
    ++m_readings.back().count;
  else
    m_readings.push_back({ms, 1});
}

void ReplayRecorder::KeyPolled(int virtualKey, bool down) {
  // Polls that find the key up are only counted. A poll that finds it down writes a Poll line with
  // that count as its skip and restarts the count: three empty polls, then key 37 down, write key
  // 37 with skip 3.
  if (!down) {
    ++m_emptyPolls;
    return;
  }
  ScriptAction poll = Action(ScriptVerb::Poll);
  poll.key = virtualKey;
  poll.skip = std::exchange(m_emptyPolls, 0);
  Write(poll);
}

void ReplayRecorder::BoxOpened() {
  Write(Action(ScriptVerb::Box));
}

void ReplayRecorder::HelpShown(bool open) {
  ScriptAction help = Action(ScriptVerb::Help);
  help.down = open;
  Write(help);
}

void ReplayRecorder::MessageAnswered(MessageAnswer answer) {
  ScriptAction a = Action(ScriptVerb::Answer);
  a.answer = answer;
  Write(a);
}

std::string NumberText(float value) {
  char text[32];
  // With no format given, std::to_chars writes the shortest text that reads back as the same
  // float; if it fails, "0" is returned.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

namespace {

// FNV-1a, 64 bits.
class Fingerprint {
 public:
  void AddBytes(const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      m_hash ^= static_cast<const unsigned char*>(data)[i];
      m_hash *= 0x100000001b3u;
    }
  }
  template <class T>
  void Add(const char* name, const T& value) {
    // The name goes in with its terminating NUL, as a string value does, so "ab" then "c" hashes
    // apart from "a" then "bc". Numbers go in as raw bytes, and anything else as a range of
    // elements under empty names.
    AddBytes(name, std::strlen(name) + 1);
    if constexpr (std::is_same_v<T, std::string>) {
      AddBytes(value.data(), value.size() + 1);
    } else if constexpr (std::is_arithmetic_v<T>) {
      AddBytes(&value, sizeof value);
    } else {
      for (const auto& element : value)
        Add("", element);
    }
  }
  std::string Text() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
    return text;
  }

 private:
  uint64_t m_hash = 0xcbf29ce484222325u;
};

}  // namespace

std::string StateFingerprint(Game& game) {
  Fingerprint print;
  const auto add = [&](const char* name, auto& value) {
    if (std::strncmp(name, "snd", 3) != 0) print.Add(name, value);
  };
  game.VisitNumbers(add);
  game.VisitRecords(add);
  game.VisitTables([&](const char* name, Table& table) {
    // A table adds its Count, then the fields of rows 0 through Count: Count + 1 rows in all.
    print.Add(name, table.Count());
    for (int i = 0; i <= table.Count(); ++i)
      table[i].VisitFields(add);
  });
  return print.Text();
}

fs::path ReplaysFolder() {
  const fs::path user = records::UserFolder();
  return user.empty() ? fs::path() : user / "replays";
}

namespace {

// Our recordings in a folder, oldest first: by the time in the name, then by the number after it.
std::vector<fs::path> Recordings(const fs::path& folder) {
  // The stamp is fixed-width digits, so string order is time order. The suffix has at most 9
  // digits, so std::stoi cannot overflow, and a name without one counts as 1.
  static const std::regex kName(R"(kelvane-(\d{8}-\d{6})(?:-(\d{1,9}))?\.replay)");
  std::vector<std::pair<std::pair<std::string, int>, fs::path>> found;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    std::smatch match;
    const std::string name = entry.path().filename().string();
    if (!std::regex_match(name, match, kName) || !entry.is_regular_file(ec)) continue;
    found.push_back(
        {{match[1].str(), match[2].matched ? std::stoi(match[2].str()) : 1}, entry.path()});
  }
  // Pairs sort by stamp, then by number as an int, so -10 follows -9.
  std::sort(found.begin(), found.end());
  std::vector<fs::path> files;
  for (auto& [when, path] : found)
    files.push_back(std::move(path));
  return files;
}

}  // namespace

std::unique_ptr<ReplayRecorder> StartRecording(const fs::path& folder, const fs::path& dataDir,
                                               std::optional<uint64_t> seed, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder)) {
    error = "cannot make the folder " + folder.string() + ": " +
            (ec ? ec.message() : std::string("something else is in its place"));
    return nullptr;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "kelvane-%Y%m%d-%H%M%S", &local);
  fs::path file;
  // A new file of its own, never one that is there: two games started in one second both keep.
  for (int n = 1; n < 1000 && file.empty(); ++n) {
    const fs::path candidate =
        folder / (stamp + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".replay");
    // O_EXCL makes the open fail with EEXIST when the name is taken, and the loop tries the next
    // suffix; n = 1 has none and n = 2 gives -2.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      file = candidate;
    } else if (errno != EEXIST) {
      error = "cannot make " + candidate.string() + ": " + std::generic_category().message(errno);
      return nullptr;
    }
  }
  if (file.empty()) {
    error = "too many recorded games started in one second in " + folder.string();
    return nullptr;
  }
  auto out = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
  if (!*out) {
    error = "cannot write " + file.string();
    return nullptr;
  }
  const std::vector<fs::path> kept = Recordings(folder);
  // The listing includes the new file: with 53 recordings, i runs from 0 to 2 and the three oldest
  // go. A file that cannot be removed stays.
  for (size_t i = 0; i + kKeptReplays < kept.size(); ++i)
    fs::remove(kept[i], ec);
  // The record files are read from the data folder's record folder as they stand now.
  return std::make_unique<ReplayRecorder>(std::move(out), seed, records::RecordFolder(dataDir));
}

}  // namespace kelvane
