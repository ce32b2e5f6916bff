// The source scanner and the text form view must take any bytes: the runs cover the text in
// order and, with tabs kept, join to exactly the text they were given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "devaids/SyntaxView.h"

using namespace zelt::devaids;

namespace {

// Stops after a number of steps taken from the input, to reach the cancellation paths too.
class StopAfter : public SyntaxProgress {
 public:
  explicit StopAfter(uint64_t steps) : left_(steps) {}
  void Start(uint64_t) override {}
  bool Advance(uint64_t) override { return left_ == 0 || --left_ > 0; }

 private:
  uint64_t left_;
};

void CheckRuns(const StyledText& text) {
  uint64_t next = 0;
  for (const StyledRun& run : text.Runs()) {
    if (run.start != next || run.length == 0 || run.style >= kSyntaxStyleCount) std::abort();
    next += run.length;
  }
  if (next != text.Text().size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t control = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  HighlightOptions options;
  options.tabWidth = control & 7;
  StopAfter stop(control >> 3);  // 0: never stops

  const HighlightResult unit = HighlightBytes(bytes, SyntaxFileKind::kUnit, options, &stop);
  CheckRuns(unit.view.text);
  if (!unit.view.canceled && options.tabWidth == 0 && unit.view.text.Text() != JoinSourceLines(bytes)) std::abort();
  (void)SyntaxViewToRtf(unit.view, "Courier New", 10);

  if (!IsBinaryForm(bytes)) {
    StopAfter formStop(control >> 3);
    const HighlightResult form = HighlightBytes(bytes, SyntaxFileKind::kForm, options, &formStop);
    CheckRuns(form.view.text);
    const auto& objects = form.view.objects;
    for (const FormObject& object : objects)
      if (object.lastLine < object.line) std::abort();
    for (uint32_t line = 0; line < 8; ++line) (void)ObjectAtLine(objects, line);
  }
  return 0;
}
