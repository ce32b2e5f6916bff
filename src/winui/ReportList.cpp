/*
 * Draws report lists through list-view custom draw. DrawReportList and DrawOwnerDataList share one
 * routine that asks the control for per-item and per-subitem notifications, then selects each
 * cell's font and colour and shades odd rows when banded. They differ only in where a cell's style
 * comes from: the row kind stored as item data, or a caller function of the row index.
 */
#include "winui/ReportList.h"

namespace zelt::winui {

const FontStyle kReportGroup{L"Tahoma", 15, fsBold, clr::Purple};
const FontStyle kReportCaption{L"MS Sans Serif", 13, 0, clr::Maroon};
const FontStyle kReportText{L"MS Sans Serif", 13, 0, clr::Blue};
const FontStyle kReportNumber{L"Tahoma", 13, 0, clr::Navy};
const FontStyle kReportComment{L"Times New Roman", 13, 0, clr::Olive};

const FontStyle& ReportCellStyle(LPARAM rowKind, int column) {
  if (column == 0) return rowKind == rrGroup ? kReportGroup : kReportCaption;
  if (column == 1) return rowKind == rrNumber ? kReportNumber : kReportText;
  return kReportComment;
}

namespace {

template <class StyleOf>
bool DrawList(const NMHDR* header, bool banded, LRESULT& result, const StyleOf& styleOf) {
  if (header->code != NM_CUSTOMDRAW) return false;
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(header));
  // dwItemSpec is zero-based, so rows 1, 3, 5 (the second, fourth, sixth on screen) are shaded.
  const bool shaded = banded && (draw->nmcd.dwItemSpec % 2) == 1;
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      // Without this answer the control sends no item or subitem notifications, and no cell gets
      // its font.
      result = CDRF_NOTIFYITEMDRAW;
      return true;
    case CDDS_ITEMPREPAINT:
      if (shaded) draw->clrTextBk = GetSysColor(COLOR_3DLIGHT);
      result = CDRF_NOTIFYSUBITEMDRAW;
      return true;
    // The font comes from the cached GetFont and is not deleted here; CDRF_NEWFONT tells the
    // control a new font was selected.
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const FontStyle style = styleOf(draw);
      SelectObject(draw->nmcd.hdc, GetFont(style));
      draw->clrText = style.color;
      if (shaded) draw->clrTextBk = GetSysColor(COLOR_3DLIGHT);
      result = CDRF_NEWFONT;
      return true;
    }
    default:
      result = CDRF_DODEFAULT;
      return true;
  }
}

}  // namespace

bool DrawReportList(const NMHDR* header, bool banded, LRESULT& result, ReportCellStyleFn cellStyle) {
  return DrawList(header, banded, result,
                  [cellStyle](const NMLVCUSTOMDRAW* d) { return cellStyle(d->nmcd.lItemlParam, d->iSubItem); });
}

bool DrawOwnerDataList(const NMHDR* header, bool banded, LRESULT& result, const RowCellStyleFn& cellStyle) {
  return DrawList(header, banded, result, [&cellStyle](const NMLVCUSTOMDRAW* d) {
    return cellStyle(static_cast<int>(d->nmcd.dwItemSpec), d->iSubItem);
  });
}

}  // namespace zelt::winui
