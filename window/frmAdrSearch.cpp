// The name search above the list: after every change of the search box the
// list selects an entry that begins with the typed text.
#include "window/frmAdr.h"

#include "register/RecordCodec.h"
#include "window/toolkit/Services.h"

#include <QVarLengthArray>

namespace {

// (low + high) / 2 rounded to the nearest whole number, a half to the even
// neighbour: 0 and 1 give 0, 1 and 2 give 2, 0 and 3 give 2. Which entry is
// probed first decides which of several matching entries is selected.
qint32 Midpoint(qint32 low, qint32 high) {
    const qint32 sum = low + high; // both are list indices: no overflow
    const qint32 down = sum / 2;
    if (sum % 2 == 0)
        return down;
    return down % 2 == 0 ? down : down + 1;
}

} // namespace

int frmAdr::BSearch() {
    const ListBox::Beginning s(TrimSpaces(SearchText->Text()));
    // A binary search that stops at the first probe that begins with the
    // text. A probe before the text or past all its beginnings rules out
    // itself and one side, as the list is in the same order. A probe between
    // the bounds that does not begin with the text ("Éa" when "e" is typed)
    // rules out only itself: entries that do begin with it may lie on either
    // side ("Ea" before, "Eb" after), so the side the cut entry points to is
    // searched first and the other one after it. When many entries lie
    // between the bounds and none begins with the text, each is probed once.
    struct Range {
        qint32 low;
        qint32 high;
    };
    QVarLengthArray<Range, 16> otherSides;
    Range range{0, AdressLista->ListCount() - 1};
    for (;;) {
        while (range.high >= range.low) {
            const qint32 mid = Midpoint(range.low, range.high);
            const int order = AdressLista->CompareBeginning(s, mid);
            if (order > 0) {
                range.low = mid + 1;
            } else if (order < 0) {
                range.high = mid - 1;
            } else if (AdressLista->BeginsWith(s, mid)) {
                return mid;
            } else if (AdressLista->CompareCut(s, mid) > 0) {
                otherSides.append({range.low, mid - 1});
                range.low = mid + 1;
            } else {
                otherSides.append({mid + 1, range.high});
                range.high = mid - 1;
            }
        }
        if (otherSides.isEmpty())
            return -1;
        range = otherSides.last();
        otherSides.removeLast();
    }
}

void frmAdr::SearchText_Change() {
    const int found = BSearch();
    if (found == -1)
        m_services.Beep();
    else
        AdressLista->SetListIndex(found); // the list's click handling shows the record
}

void frmAdr::SearchText_GotFocus() {
    SearchText->SetBackColor(FocusBackColor);
}

void frmAdr::SearchText_LostFocus() {
    SearchText->SetBackColor(BoxBackColor);
    // Emptying the box is a change when it held text: the empty text selects
    // the middle entry.
    SearchText->SetText(QString());
}
