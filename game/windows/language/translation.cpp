#include "game/windows/language/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>
#include <memory>

#include "game/windows/language/language_choice.h"

namespace kelvane {

namespace {

// The catalogue's context of the texts every control shares.
constexpr const char* kSharedContext = "Kelvane";

struct Installed {
  std::string language = kJapanese;
  std::string problem;
  std::unique_ptr<QTranslator> qt, game;
};

Installed& Current() {
  static Installed installed;
  return installed;
}

// A key's pattern: its text as it stands, each placeholder a number, the last one, when it ends
// the key, any text at all (newlines too).
QRegularExpression PatternOf(const QString& key) {
  static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
  QString pattern = QStringLiteral("^");
  qsizetype at = 0;
  for (auto match = placeholder.globalMatch(key); match.hasNext();) {
    const QRegularExpressionMatch m = match.next();
    pattern += QRegularExpression::escape(key.mid(at, m.capturedStart() - at));
    pattern += m.capturedEnd() == key.size() ? QStringLiteral("(.*)")
                                             : QStringLiteral("(-?[0-9][0-9,.]*)");
    at = m.capturedEnd();
  }
  pattern += QRegularExpression::escape(key.mid(at)) + QStringLiteral("$");
  return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

struct Pattern {
  QString key;
  QRegularExpression expression;
};

const std::vector<Pattern>& Patterns() {
  static const std::vector<Pattern> patterns = [] {
    std::vector<Pattern> made;
    for (const char* key : TextPatterns())
      made.push_back({QString::fromUtf8(key), PatternOf(QString::fromUtf8(key))});
    return made;
  }();
  return patterns;
}

// The catalogue's form of `key`, the control's own before the shared one; empty for none.
QString Catalogued(const QString& key, const std::string& control) {
  const QByteArray source = key.toUtf8();
  if (!control.empty()) {
    const QString own = QCoreApplication::translate(control.c_str(), source.constData());
    if (own != key) return own;
  }
  const QString shared = QCoreApplication::translate(kSharedContext, source.constData());
  return shared == key ? QString() : shared;
}

// Puts the captures in place of %1, %2... in one pass: a typed name holding "%1" stays as typed.
QString Filled(const QString& form, const QRegularExpressionMatch& match) {
  QString filled;
  for (qsizetype i = 0; i < form.size(); ++i) {
    if (form[i] == '%' && i + 1 < form.size() && form[i + 1] >= '1' && form[i + 1] <= '9') {
      filled += match.captured(form[i + 1].digitValue());
      ++i;
    } else {
      filled += form[i];
    }
  }
  return filled;
}

}  // namespace

const std::vector<const char*>& TextPatterns() {
  static const std::vector<const char*> keys = {
      // The entries of the top-10 list: the rank, then the score and the name as they stand.
      " %1位 %2",
      // The boxes of numbers and their units.
      "%1点",
      "%1人",
      "%1/秒",
      "ｺﾞｰﾙまであと %1m",
      "%1 点/救助力",
      "残り%1秒",
      // The window's own notice of a picture of it kept, or not.
      "画面を保存しました: %1",
      "画面を保存できません: %1",
      // The information board.
      "地震警報　　　　　　　　　 　震度 %1 の地震です         注意してください",
      "%1人ロープにいます",
      // The messages.
      "　やったね！　ゴール　おめでとう！！　しかし、あなたの得点： %1 "
      "点はベスト１０外でした｡　　次回　上位得点ランクを目指して頑張ってください。　"
      "             続けるには [はい] を選択し、デモに戻るときは [いいえ] を選択してください。",
      "　やったね！　ゴール　おめでとう！！　あなたの得点： %1 点は　ベスト 第 %2 位 です。"
      "　　　　　　　　　　　　　　　　　　　　　　　"
      "あなたの名前をコンボＢＯＸ内に登録できます。"
      "　　　登録するには [はい] を選択し、"
      "入力後「上位得点 記録者 の保存」ボタンを押してください。"
      "　　　　登録しないときは [いいえ] を選択してください。"
      " 　　次回も、上位得点ランクを目指して頑張ってください。　",
      "記録を保存できませんでした。\n%1",
  };
  return keys;
}

bool InstallLanguage(const std::string& language, const std::filesystem::path& dataDir) {
  Installed& current = Current();
  for (auto* translator : {current.qt.get(), current.game.get()})
    if (translator) QCoreApplication::removeTranslator(translator);
  current.qt.reset();
  current.game.reset();
  current.problem.clear();
  current.language = language == kEnglish ? kEnglish : kJapanese;
  // Qt's own words: its buttons read Yes and No without a catalogue.
  auto qt = std::make_unique<QTranslator>();
  if (qt->load(QString::fromStdString("qtbase_" + current.language),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt.get());
    current.qt = std::move(qt);
  }
  if (current.language != kEnglish) return true;
  auto game = std::make_unique<QTranslator>();
  const std::filesystem::path catalogue = dataDir / "translations" / "kelvane_en.qm";
  if (!game->load(QString::fromStdString(catalogue.string()))) {
    current.problem = "the English texts could not be read from " + catalogue.string() +
                      "; the window shows its Japanese texts";
    return false;
  }
  QCoreApplication::installTranslator(game.get());
  current.game = std::move(game);
  return true;
}

const std::string& CurrentLanguage() {
  return Current().language;
}

const std::string& LanguageProblem() {
  return Current().problem;
}

QString EnglishText(const std::string& text, const std::string& control) {
  const QString japanese = QString::fromStdString(text);
  if (QString whole = Catalogued(japanese, control); !whole.isEmpty()) return whole;
  for (const Pattern& pattern : Patterns()) {
    const QRegularExpressionMatch match = pattern.expression.match(japanese);
    if (!match.hasMatch()) continue;
    if (const QString form = Catalogued(pattern.key, control); !form.isEmpty())
      return Filled(form, match);
  }
  return {};
}

QString ShownText(const std::string& text, const std::string& control) {
  if (Current().language != kEnglish || text.empty()) return QString::fromStdString(text);
  const QString english = EnglishText(text, control);
  return english.isEmpty() ? QString::fromStdString(text) : english;
}

bool HoldsJapanese(const QString& text) {
  static const QRegularExpression japanese(
      QStringLiteral("[\\x{3000}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff01}-\\x{ffef}]"));
  return text.contains(japanese);
}

}  // namespace kelvane
