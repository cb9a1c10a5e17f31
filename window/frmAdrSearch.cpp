// The name search above the list: after every change of the search box the
// list selects an entry that begins with the typed text.
#include "frmAdr.h"

#include "RecordCodec.h"
#include "Services.h"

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
    int result = -1;
    qint32 low = 0;
    qint32 high = AdressLista->ListCount() - 1;
    const ListBox::Beginning s(TrimSpaces(SearchText->Text()));
    while (high >= low) {
        const qint32 mid = Midpoint(low, high);
        const int order = AdressLista->CompareBeginning(s, mid);
        if (order > 0) {
            low = mid + 1;
        } else if (order < 0) {
            high = mid - 1;
        } else {
            result = mid;
            break;
        }
    }
    return result;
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
