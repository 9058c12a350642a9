// Placeholder bodies: the Logbook view replaces paintHistory and paintJobRow.
#include "window/app_window.h"

namespace haulwyn::ui {


void AppWindow::paintHistory() {}
void AppWindow::paintJobRow(const HistoryEntry&, float) {}

void AppWindow::openEntry(const HistoryEntry& entry) {
    if (entry.lifecycleStatus == L"active" && snapshot.job.onJob) {
        navigate(Tab::CurrentTrip);
        return;
    }
    openedEntry = entry;
    tab = Tab::TripDetail;
    focusedField = 0;
    selectedArea = -1;
    desk = desktop::DeskData{};
    // The id kept above: `entry` may be gone by now (a click area's copy, or
    // openedEntry itself), and a lost id would be refused as empty.
    fetch(desktop::Fetch::Job, openedEntry.jobId);
    repaint();
}

}  // namespace haulwyn::ui
