/*
 * Builds the record files shipped with the game from fixed tables. Each entry becomes one
 * comma-separated line, ToCp932 converts every line through iconv, and WriteLines joins the lines
 * with CR LF and writes one file. WriteRecords writes the score file first and writes the names
 * file only if that succeeds.
 */
#include "assets/generator/records.h"

#include <iconv.h>

#include <fstream>
#include <vector>

namespace kelvane::assets {

namespace {

struct Score {
  int points;
  const char* name;
};

// A table worth beating: the best of it needs a quick game with every option.
const std::vector<Score> kScores = {
    {48600, "ゆうき"},   {42150, "みさき"}, {37800, "けんいち"}, {33250, "あやか"},
    {28900, "しょうた"}, {24400, "まい"},   {19750, "だいすけ"}, {15300, "なつみ"},
    {10800, "こうじ"},   {6500, "ともこ"},
};

const std::vector<const char*> kNames = {"たろう", "はなこ", "けんた", "ゆい", "そうた",
                                         "あおい", "はると", "さくら", "りく", "ひなた"};

bool WriteLines(const std::string& path, const std::vector<std::string>& lines,
                std::string* error) {
  std::string bytes;
  for (const std::string& line : lines) {
    std::string converted;
    // Stops at the first line that cannot be converted, before the file is opened, so nothing is
    // written for that file.
    if (!ToCp932(line, converted)) {
      if (error) *error = "no code page 932 form for: " + line;
      return false;
    }
    bytes += converted + "\r\n";
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.flush();
  if (!out && error) *error = "cannot write " + path;
  return static_cast<bool>(out);
}

}  // namespace

bool ToCp932(const std::string& utf8, std::string& out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = utf8;
  // The buffer is twice the input plus four bytes. If iconv runs out of room it returns -1, and
  // the conversion counts as failed.
  std::vector<char> buffer(in.size() * 2 + 4);
  char* src = in.data();
  size_t srcLeft = in.size();
  char* dst = buffer.data();
  size_t dstLeft = buffer.size();
  const size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1)) return false;
  out.assign(buffer.data(), buffer.size() - dstLeft);
  return true;
}

bool WriteRecords(const std::string& dir, std::string* error) {
  std::vector<std::string> scores, names;
  for (size_t i = 0; i < kScores.size(); ++i)
    scores.push_back(std::to_string(i + 1) + "," + std::to_string(kScores[i].points) + ",\"" +
                     kScores[i].name + "\"");
  for (size_t i = 0; i < kNames.size(); ++i)
    names.push_back(std::to_string(i + 1) + ",\"" + kNames[i] + "\"");
  return WriteLines(dir + "/tokutenn.mbr", scores, error) &&
         WriteLines(dir + "/names.mbr", names, error);
}

}  // namespace kelvane::assets
