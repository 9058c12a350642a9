// The Logbook: search field, filter chips, count line, seven trips a page and
// paging; the trip row that the Overview shares; and the opening of a trip.
// Which trips, texts and badges come from views::logbook_plan.
#include <windows.h>

#include "ui/theme.h"
#include "window/kit/desk_colors.h"
#include "window/shell/app_window.h"
#include "window/views/logbook_plan.h"

namespace haulwyn::ui {

namespace colors = theme::colors;

namespace {

constexpr float kRowLeft = 224.0f;
constexpr float kRowRight = 912.0f;
constexpr float kRowHeight = 64.0f;
constexpr float kChipLeft = 548.0f;
constexpr float kChipPitch = 124.0f;
// The last row starts at 198 + 6 * 70 = 618 and ends at 682, which leaves 11 above the paging.
// More trips a page or a larger pitch would run into it.
constexpr float kPagesTop = 693.0f;
constexpr D2D1_COLOR_F kGameLabel{0.0431f, 0.2863f, 0.7529f, 1.0f};

struct BadgeColours {
    D2D1_COLOR_F fill;
    D2D1_COLOR_F text;
};

// Has no default label: Attention breaks out to the final return, which also serves as the
// fallback for a value outside the enum.
BadgeColours coloursOf(views::BadgeLook look) {
    switch (look) {
    case views::BadgeLook::OnTheRoad: return {colors::sub, colors::road};
    case views::BadgeLook::Cancelled: return {desk::mist, colors::tx};
    case views::BadgeLook::Verified: return {colors::okbg, colors::grn};
    case views::BadgeLook::Attention: break;
    }
    return {colors::yelbg, colors::tx};
}

std::wstring lowerCase(std::wstring text) {
    // CharLowerBuffW works in place on a counted buffer, so the length stays the same and no
    // terminator is needed. An empty text has nothing to convert and skips the call.
    if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

void AppWindow::paintHistory() {
    const desk::Tr translate = [this](const wchar_t* cs, const wchar_t* en) { return tr(cs, en); };

    field(0, 224.0f, 112.0f, 310.0f, tr(L"M\u011Bsto, hra nebo n\u00E1klad", L"City, game or cargo"));
    struct Chip {
        const wchar_t* czech;
        const wchar_t* english;
    };
    // The index of a chip is stored as historyFilter and handed to keptTrips, so the order here
    // must follow kFilterAll, kFilterVerified, kFilterOther.
    constexpr Chip kChips[3] = {{L"V\u0161e", L"All"}, {L"Ov\u011B\u0159eno", L"Verified"}, {L"Ostatn\u00ED", L"Other"}};
    for (int i = 0; i < 3; ++i) {
        button(kChipLeft + kChipPitch * static_cast<float>(i), 112.0f, 116.0f, 42.0f, tr(kChips[i].czech, kChips[i].english),
               [this, i] {
                   // Another filter may keep fewer trips, and staying on a later page could then
                   // show no rows.
                   page = 0;
                   historyFilter = i;
               },
               i == historyFilter ? ButtonStyle::Primary : ButtonStyle::Outline);
    }

    // Filtered again on each paint from the current snapshot, so a changed search, chip or history
    // takes effect at the next paint with no list to keep in step.
    const std::vector<HistoryEntry> kept = views::keptTrips(snapshot.history, historyFilter, searchText, lowerCase);
    textLine(views::countLine(kept.size(), translate), 224.0f, 163.0f, 450.0f, 27.0f, 14.0f, 600, colors::mu, false);
    if (kept.empty()) {
        textLine(views::emptyListText(snapshot.historyLoaded, translate), 224.0f, 219.0f, 688.0f, 38.0f, 19.0f, 600,
                 colors::mu, false);
    }
    const int total = static_cast<int>(kept.size());
    pages(total, views::kTripsPerPage, kPagesTop);
    for (int i = 0; i < views::kTripsPerPage; ++i) {
        // Row 3 of page 2 is trip 2 * 7 + 3 = 17. With 16 trips kept, that page draws indexes 14
        // and 15 and stops at 16.
        const int index = page * views::kTripsPerPage + i;
        if (index >= total) break;
        paintJobRow(kept[static_cast<std::size_t>(index)], views::rowTop(i));
    }
}

// Draws one trip as a card with its top at y and makes the whole card clickable. Horizontal
// positions are fixed, so a caller chooses just the height at which the row goes.
void AppWindow::paintJobRow(const HistoryEntry& entry, float y) {
    const D2D1_RECT_F card = D2D1::RectF(kRowLeft, y, kRowRight, y + kRowHeight);
    renderer.fillRoundedRect(card, 8.0f, colors::bg);
    // The right and bottom edges are excluded, so cards that merely touch would not both be
    // outlined. Logbook rows lie 6 apart anyway: pitch 70, height 64.
    if (kRowLeft <= mousePos.x && mousePos.x < kRowRight && y <= mousePos.y && mousePos.y < y + kRowHeight) {
        renderer.strokeRoundedRect(card, 8.0f, colors::road, 1.0f);
    }
    const D2D1_RECT_F chip = D2D1::RectF(240.0f, y + 15.0f, 295.0f, y + 49.0f);
    renderer.fillRoundedRect(chip, 6.0f, colors::sub);
    renderer.text(views::gameLabel(entry), chip, kGameLabel, 14.0f, 700, DWRITE_TEXT_ALIGNMENT_CENTER,
                  DWRITE_PARAGRAPH_ALIGNMENT_CENTER, FontFamily::Body);
    textLine(route(entry.sourceCityName, entry.destinationCityName), 310.0f, y + 6.0f, 333.0f, 28.0f, 18.0f, 700,
             colors::tx, false);
    textLine(views::rowSubline(entry), 310.0f, y + 32.0f, 341.0f, 23.0f, 14.0f, 500, colors::mu, false);
    textLine(views::distanceText(entry.distanceKm), 642.0f, y, 94.0f, kRowHeight, 16.0f, 600, colors::tx, true);

    const views::Badge badge = views::badgeOf(entry);
    const BadgeColours look = coloursOf(badge.look);
    const D2D1_RECT_F badgeBox = D2D1::RectF(760.0f, y + 16.0f, 867.0f, y + 48.0f);
    renderer.fillRoundedRect(badgeBox, 7.0f, look.fill);
    renderer.text(tr(badge.czech, badge.english), badgeBox, look.text, 14.0f, 700, DWRITE_TEXT_ALIGNMENT_CENTER,
                  DWRITE_PARAGRAPH_ALIGNMENT_CENTER, FontFamily::Body);
    textLine(L"\u203A", 884.0f, y, 16.0f, kRowHeight, 25.0f, 500, colors::mu, false);

    // The entry is copied into the handler because paintHistory passes a reference into its local
    // list, which is gone when the click comes.
    clickArea(kRowLeft, y, kRowRight - kRowLeft, kRowHeight, [this, copied = entry] { openEntry(copied); });
}

// Opens the live view for an active trip while a job is running. An active entry without a running
// job still opens as details, where the verdict reads "Trip in progress".
void AppWindow::openEntry(const HistoryEntry& entry) {
    if (entry.lifecycleStatus == L"active" && snapshot.job.onJob) {
        navigate(Tab::CurrentTrip);
        return;
    }
    openedEntry = entry;
    tab = Tab::TripDetail;
    focusedField = 0;
    selectedArea = -1;
    // Emptied before the fetch, so that the new trip's header is not painted above the previous
    // trip's metrics and chart while the reply is pending.
    desk = desktop::DeskData{};
    // The id kept above: `entry` may be gone by now (a click area's copy, or
    // openedEntry itself), and a lost id would be refused as empty.
    fetch(desktop::Fetch::Job, openedEntry.jobId);
    repaint();
}

}  // namespace haulwyn::ui
