// Batch mode of the test host: one call of the control per line, one result per line.
//
//   Method arg arg ...      a method by name; strings may be double-quoted ("" is a quote)
//   Dispatch ID arg ...     a member by dispatch identifier (a property: no argument reads it,
//                           one argument writes it)
//   Get NAME / Set NAME V   the properties AutoSize, Width, Height, Fps
//   SaveStage FILE          writes the stage buffer as a BMP file
//   Timer                   the running frame timer's interval in ms, 0 when none runs (always so
//                           in a host without an event loop, where no frame timer starts)
//   Events N                runs the event loop for N timer ticks; prints how many Timer events
//                           arrived. A host without an event loop answers ERR: it cannot tell.
//
// Each call prints TRUE, FALSE, a number, or OK for a call with no result; a message the control
// would show comes first as "MSG <text>"; an unknown method or bad arguments print "ERR <reason>"
// and the batch goes on. A word that starts with # (outside quotes) begins a comment, which runs
// to the end of the line; blank lines and comments print nothing. Lines are read by LineReader: a
// line longer than 64 KiB or not UTF-8 prints "ERR line N: <reason>", and the batch goes on.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "stage/control/control_core.h"
#include "stage/control/dispatch.h"
#include "stage/text/line_reader.h"

namespace zarvel {

// Splits a batch line into words; a double-quoted word may hold blanks; an unquoted word that
// starts with # ends the line. False for an unclosed quote.
bool SplitBatchLine(const std::string& line, std::vector<std::string>& words);

// A site for a control without a window: messages become "MSG <text>" lines.
class PrintingSite : public StageSite {
 public:
  explicit PrintingSite(std::ostream& out) : m_out(out) {}
  void ShowMessage(std::string_view text) override;

 private:
  std::ostream& m_out;
};

class BatchRunner {
 public:
  // What only the host's event loop can answer.
  class Host {
   public:
    virtual ~Host() = default;
    virtual int TimerInterval() = 0;
    // Runs the event loop for about `ticks` ticks of the frame timer; returns the Timer events
    // that arrived meanwhile.
    virtual int RunEvents(int ticks) = 0;
  };

  // Without a host there is no event loop (see Timer and Events above).
  BatchRunner(std::ostream& out, ControlCore& control, Host* host = nullptr);
  void Run(LineReader& lines);
  void RunLine(const std::string& line);

 private:
  void Call(const MemberInfo& member, Access access, const std::vector<std::string>& words,
            size_t first);
  void SaveStage(const std::vector<std::string>& words);
  void Property(const std::vector<std::string>& words);
  void Dispatch(const std::vector<std::string>& words);

  std::ostream& m_out;
  ControlCore& m_control;
  Host* m_host;
};

}  // namespace zarvel
