/*
 * Runs a batch against the control one line at a time. SplitBatchLine cuts a line into words, and
 * RunLine routes it by its first word. Get, Set, Dispatch and method names all end in Call, which
 * turns each word into a Variant with WordValue, typed by the member's parameter list, and prints
 * the result or an ERR line. Timer and Events go to the Host when there is one, since only an
 * event loop can answer them. Every line's output is flushed before the next line is read.
 */
#include "stage/host/batch.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <ostream>

namespace zarvel {

namespace {

// A batch word as the value a host would pass: a Boolean, a whole or real number, else text.
// Words for string parameters stay text, so a file named 12 is still a name.
Variant WordValue(const std::string& word, VarType type) {
  // A string parameter takes the word as it stands, so "12" stays text. Words past the parameter
  // list arrive with VarType::Empty and are guessed like the rest.
  if (type == VarType::String) return Variant::String(word);
  if (SameName(word, "TRUE")) return Variant::Bool(true);
  if (SameName(word, "FALSE")) return Variant::Bool(false);
  const char* first = word.data();
  const char* last = first + word.size();
  // from_chars does not take a leading '+', so it is skipped here. A bare "+" is left empty, fails
  // both numeric tests and stays text.
  if (first != last && *first == '+') ++first;
  long long n = 0;
  auto [end, ec] = std::from_chars(first, last, n);
  if (ec == std::errc() && end == last && first != last) {
    // A whole number outside 32 bits becomes a double: "3000000000" gives Double 3e9, not a
    // wrapped Int32.
    if (n >= INT32_MIN && n <= INT32_MAX) return Variant::Int32(static_cast<int32_t>(n));
    return Variant::Double(static_cast<double>(n));
  }
  char* stop = nullptr;
  const double d = std::strtod(word.c_str(), &stop);
  // Only a word strtod consumes entirely is a real number, so "1.5" is a double but "1.5x" stays
  // text.
  if (!word.empty() && stop == word.c_str() + word.size()) return Variant::Double(d);
  return Variant::String(word);
}

}  // namespace

bool SplitBatchLine(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    // '#' ends the line only where a word would begin: "a#b" is one word, and a quoted "#x" is
    // text.
    if (line[i] == '#') return true;
    std::string word;
    if (line[i] == '"') {
      ++i;
      for (;;) {
        if (i >= line.size()) return false;
        if (line[i] == '"') {
          // A doubled quote inside quotes yields one quote character: "say ""hi""" becomes say
          // "hi".
          if (i + 1 < line.size() && line[i + 1] == '"') {
            word += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        word += line[i++];
      }
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        word += line[i++];
    }
    // A closing quote ends the word even without a blank after it, so "ab"cd gives the two words
    // ab and cd. An empty pair "" gives an empty word.
    words.push_back(std::move(word));
  }
  return true;
}

void PrintingSite::ShowMessage(std::string_view text) {
  m_out << "MSG " << text << '\n';
}

BatchRunner::BatchRunner(std::ostream& out, ControlCore& control, Host* host)
    : m_out(out), m_control(control), m_host(host) {}

void BatchRunner::Run(LineReader& lines) {
  std::string line, error;
  for (;;) {
    const LineReader::Status status = lines.Next(line, error);
    if (status == LineReader::Status::End) return;
    if (status == LineReader::Status::Bad)
      m_out << "ERR " << error << '\n';
    else
      RunLine(line);
    // The flush after every line lets a reader see each result as soon as it is produced.
    m_out.flush();
  }
}

void BatchRunner::RunLine(const std::string& line) {
  std::vector<std::string> words;
  if (!SplitBatchLine(line, words)) {
    m_out << "ERR unclosed quote\n";
    return;
  }
  if (words.empty()) return;
  const std::string& verb = words[0];
  if (SameName(verb, "SaveStage")) {
    SaveStage(words);
  } else if (SameName(verb, "Get") || SameName(verb, "Set")) {
    Property(words);
  } else if (SameName(verb, "Dispatch")) {
    Dispatch(words);
  } else if (SameName(verb, "Timer") && words.size() == 1) {
    m_out << (m_host ? m_host->TimerInterval() : 0) << '\n';
  } else if (SameName(verb, "Events")) {
    int ticks = 0;
    auto [end, ec] =
        std::from_chars(words.size() == 2 ? words[1].data() : nullptr,
                        words.size() == 2 ? words[1].data() + words[1].size() : nullptr, ticks);
    // The whole word must be a number from 0 to 10000, so "5x" and "-1" are both refused.
    if (words.size() != 2 || ec != std::errc() || end != words[1].data() + words[1].size() ||
        ticks < 0 || ticks > 10000)
      m_out << "ERR Events takes a number of ticks from 0 to 10000\n";
    else if (!m_host)
      m_out << "ERR Events needs an event loop, and this host has none\n";
    else
      m_out << m_host->RunEvents(ticks) << '\n';
  } else {
    const MemberInfo* member = FindMember(verb);
    if (!member || member->kind != MemberKind::Method)
      m_out << "ERR unknown method " << verb << '\n';
    else
      Call(*member, Access::Method, words, 1);
  }
}

void BatchRunner::Call(const MemberInfo& member, Access access,
                       const std::vector<std::string>& words, size_t first) {
  std::vector<ParamInfo> params = member.params;
  // A property write takes exactly one argument, typed as the property itself.
  if (access == Access::PropertyPut) params = {{"value", member.type}};
  std::vector<Variant> args;
  for (size_t k = first; k < words.size(); ++k) {
    const size_t p = k - first;
    args.push_back(WordValue(words[k], p < params.size() ? params[p].type : VarType::Empty));
  }
  Variant result;
  int argError = -1;
  // argError is filled with the index of the argument that failed, so the message below can name
  // that parameter and quote the word given for it.
  switch (Invoke(m_control, member.dispid, access, args, &result, &argError)) {
    case DispStatus::Ok:
      m_out << ToText(result) << '\n';
      break;
    case DispStatus::BadParamCount:
      m_out << "ERR " << member.name << " takes " << params.size() << " arguments, not "
            << args.size() << '\n';
      break;
    case DispStatus::TypeMismatch:
    case DispStatus::Overflow:
      m_out << "ERR bad argument " << params[argError].name << ": " << words[first + argError]
            << '\n';
      break;
    default:
      m_out << "ERR " << member.name << " cannot be called that way\n";
      break;
  }
}

void BatchRunner::SaveStage(const std::vector<std::string>& words) {
  if (words.size() != 2) {
    m_out << "ERR SaveStage takes 1 argument\n";
    return;
  }
  const Stage& stage = m_control.GetStage();
  const CDIB* buffer = stage.StageBuffer();
  // Prints FALSE when the stage has no buffer yet as well as when the save itself fails.
  const bool ok = buffer && buffer->Save(words[1], &stage.Site());
  m_out << (ok ? "TRUE" : "FALSE") << '\n';
}

void BatchRunner::Property(const std::vector<std::string>& words) {
  const bool set = SameName(words[0], "Set");
  // Get takes the verb and a name (2 words); Set also takes a value (3 words).
  if (words.size() != (set ? 3u : 2u)) {
    m_out << "ERR " << words[0] << (set ? " takes a name and a value\n" : " takes a name\n");
    return;
  }
  const MemberInfo* member = FindMember(words[1]);
  if (!member || member->kind != MemberKind::Property) {
    m_out << "ERR unknown property " << words[1] << '\n';
    return;
  }
  Call(*member, set ? Access::PropertyPut : Access::PropertyGet, words, 2);
}

void BatchRunner::Dispatch(const std::vector<std::string>& words) {
  int id = 0;
  const char* first = words.size() > 1 ? words[1].data() : nullptr;
  const char* last = words.size() > 1 ? first + words[1].size() : nullptr;
  auto [end, ec] = std::from_chars(first, last, id);
  // The identifier word must parse as an int in full before it is looked up, so "12a" is reported
  // as unknown.
  const MemberInfo* member =
      words.size() > 1 && ec == std::errc() && end == last ? FindMember(id) : nullptr;
  if (!member) {
    m_out << "ERR unknown dispatch identifier " << (words.size() > 1 ? words[1] : "") << '\n';
    return;
  }
  Access access = Access::Method;
  // For a property, any word after the identifier makes the call a write, otherwise it is a read.
  // Arguments start at the third word in both cases.
  if (member->kind == MemberKind::Property)
    access = words.size() > 2 ? Access::PropertyPut : Access::PropertyGet;
  Call(*member, access, words, 2);
}

}  // namespace zarvel
