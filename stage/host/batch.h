// Batch mode of the test host: one call of the stage per line, one result per line.
//
//   Method arg arg ...      a dispatch method by name; strings may be double-quoted ("" is a quote)
//   SaveStage FILE          writes the stage buffer as a BMP file
//   Get NAME / Set NAME V   the properties AutoSize, Width, Height, Fps
//
// Each call prints TRUE, FALSE, a number, or OK for a call with no result; a message the control
// would show comes first as "MSG <text>"; an unknown method or bad arguments print "ERR <reason>"
// and the batch goes on. Blank lines and lines starting with # are not calls and print nothing.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "stage/sprites/stage.h"

namespace zarvel {

// Splits a batch line into words; a double-quoted word may hold blanks. False for an unclosed
// quote.
bool SplitBatchLine(const std::string& line, std::vector<std::string>& words);

class BatchRunner {
 public:
  explicit BatchRunner(std::ostream& out);
  void Run(std::istream& in);
  void RunLine(const std::string& line);
  Stage& GetStage() { return m_stage; }

 private:
  class Site : public StageSite {
   public:
    explicit Site(std::ostream& out) : m_out(out) {}
    void ShowMessage(std::string_view text) override;

   private:
    std::ostream& m_out;
  };

  void Call(const std::vector<std::string>& words);
  void SaveStage(const std::vector<std::string>& words);
  void Property(const std::vector<std::string>& words);

  std::ostream& m_out;
  Site m_site;
  Stage m_stage;
};

}  // namespace zarvel
