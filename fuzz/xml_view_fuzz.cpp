// The XML viewer's tokenizer and renderer must take any text and always end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "devaids/SyntaxView.h"
#include "devaids/XmlView.h"

// The tokenizer, renderer and RTF writer run on the raw input text with no length or content
// limit.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelt::devaids;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const XmlTokens result = TokenizeXml(text);
  // A failed tokenization must come back with no tokens at all.
  if (!result.ok && !result.tokens.empty()) std::abort();
  for (const XmlToken& token : result.tokens)
    if (token.depth < 0) std::abort();
  StyledText styled;
  // The input length picks the renderer's int argument from 0 to 3, so all four values get run.
  RenderXml(result.tokens, static_cast<int>(size % 4), styled);
  // The run lengths must sum to exactly the styled text's length.
  size_t covered = 0;
  for (const StyledRun& run : styled.Runs()) covered += run.length;
  if (covered != styled.Text().size()) std::abort();
  // The RTF pieces are built only to run the converter on the rendered result; they are thrown
  // away.
  StyledTextToRtfPieces(styled, TextEncoding::kUtf8, XmlStyleTable(zelt::XmlViewerSettings::DefaultStyles()),
                        "Courier New", 10, 4096);
  return 0;
}
