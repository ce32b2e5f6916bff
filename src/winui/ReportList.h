// The report list: a two- or three-column list view whose rows are drawn by kind (group
// headers, caption-value rows, number rows) in the program's report fonts, odd rows banded
// on the light 3-D face colour when the user's "Line" setting asks for it.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <functional>

#include "winui/Style.h"

namespace zelt::winui {

// The item data of a report-list row says how it is drawn.
enum ReportRowKind : int { rrEmpty = 0, rrGroup = 1, rrText = 2, rrNumber = 3 };

// Report fonts, shared with the rich-text reports.
extern const FontStyle kReportGroup;
extern const FontStyle kReportCaption;
extern const FontStyle kReportText;
extern const FontStyle kReportNumber;
extern const FontStyle kReportComment;

// The font of one cell: column 0 the caption (group rows bold), column 1 the value (numbers
// in their own font), column 2 the comment.
const FontStyle& ReportCellStyle(LPARAM rowKind, int column);

// The font of a cell from its row's item data and its column.
using ReportCellStyleFn = const FontStyle& (*)(LPARAM rowKind, int column);

// Answers NM_CUSTOMDRAW of a report list; false for any other notification. A window whose
// report has fonts of its own passes them as `cellStyle`.
bool DrawReportList(const NMHDR* header, bool banded, LRESULT& result, ReportCellStyleFn cellStyle = ReportCellStyle);

// The same for owner-data lists, whose rows carry no item data: the font and colour of a cell
// come from its row index and column.
using RowCellStyleFn = std::function<FontStyle(int row, int column)>;
bool DrawOwnerDataList(const NMHDR* header, bool banded, LRESULT& result, const RowCellStyleFn& cellStyle);

}  // namespace zelt::winui
