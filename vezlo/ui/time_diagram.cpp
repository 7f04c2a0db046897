/*
 * Draws the time axis of a plot window and shows the time under the mouse in the status bar.
 * Interval start and step length come from TheCalculator, and pixelsPerStep ties both jobs
 * together: the axis turns a step into an x, the readout turns an x back into a step. plotWidth,
 * plotHeight and pixelsPerStep must therefore be set before either runs; SaveLayout and
 * RestoreLayout carry them together.
 */
#include "time_diagram.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "vz_mdi_client.h"

namespace vezlo {
namespace {
constexpr int kSecondsPerHour = 3600;
constexpr int kHoursPerDay = 24;

void WriteText(HDC dc, int x, int y, const char* text) {
    TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
}
}  // namespace

// Finer labels are allowed only where their spacing holds a line of text. With 300-second steps of
// 4 pixels and a line height of 14, half hours are 24 pixels apart and get labels, quarters only
// 12 and get none. Steps longer than half an hour divide to 0 and give mode 0.
int TimeAxisLabelMode(int stepSeconds, int perStep, int lineHeight) {
    if (stepSeconds <= 0) return 0;
    if ((1800 / stepSeconds) * perStep < lineHeight) return 0;
    int mode = kLabelHalfHours;
    if ((900 / stepSeconds) * perStep >= lineHeight) {
        mode |= kLabelQuarterHours;
        if (perStep > lineHeight) mode |= kLabelEveryEpoch;
    }
    return mode;
}

// Rounds down to the start of a step: from 6:00 with 300-second steps of 4 pixels, dx = 50 is step
// 12 and reads 07:00. Hours wrap after midnight, and a zero scale shows the interval's start.
void TimeReadoutText(char* text, int size, int intervalStartSeconds, int stepSeconds, float pixelsPerStep, int dx) {
    int seconds = intervalStartSeconds;
    if (pixelsPerStep != 0.0f) seconds += static_cast<int>(std::floor(dx / pixelsPerStep)) * stepSeconds;
    std::snprintf(text, size, "%02d:%02d", seconds / kSecondsPerHour % kHoursPerDay,
                  seconds % kSecondsPerHour / 60);
}

TTimeDiagram::TTimeDiagram(owl::TMDIClient& client, const char* title, owl::TStatusBar* statusBar)
    : TBaseMDIChild(client, title, statusBar) {}

const owl::TResponseTableBase& TTimeDiagram::Table() {
    using T = owl::TResponseTable<TTimeDiagram>;
    static const T table(&TBaseMDIChild::Table(), {
        T::Message(WM_MOUSEMOVE, &TTimeDiagram::EvMouseMove),
    });
    return table;
}

// Room below the plot for the labels and caption of DrawTimeAxis.
void TTimeDiagram::ComputeMargins() { bottomMargin = 5 * lineHeight; }

void TTimeDiagram::SaveLayout(LayoutState& state) const {
    TBaseMDIChild::SaveLayout(state);
    state.pixelsPerStep = pixelsPerStep;
    state.plotWidth = plotWidth;
    state.plotHeight = plotHeight;
}

void TTimeDiagram::RestoreLayout(const LayoutState& state) {
    TBaseMDIChild::RestoreLayout(state);
    pixelsPerStep = state.pixelsPerStep;
    plotWidth = state.plotWidth;
    plotHeight = state.plotHeight;
}

// Coordinates count from the plot's upper left corner, so the caller has to set the origin of dc.
// noLabels drops ticks and labels but keeps the grid and the caption.
void TTimeDiagram::DrawTimeAxis(HDC dc, int y, bool grid, bool noLabels) {
    const Calculator& calc = TheCalculator;
    int t = calc.IntervalStartSeconds();
    int n = calc.displayedSteps;
    int step = calc.stepSeconds;
    // Also guards the division by n below.
    if (n <= 0 || step <= 0) return;
    UINT alignBefore = SetTextAlign(dc, TA_CENTER);

    HFONT viewFont = nullptr;
    SelectViewFont(dc, 0, 0, 900, nullptr, &viewFont);
    int perStep = plotWidth / n;
    int mode = TimeAxisLabelMode(step, perStep, lineHeight);
    bool rotated = mode != 0;
    if (rotated) {
        SetTextAlign(dc, TA_RIGHT);
    } else {
        // Upright labels: the turned font is given back at once, and the matching call after the
        // loop is made only when rotated.
        SelectViewFont(dc, 0, 0, 0, viewFont);
        viewFont = nullptr;
    }

    int tick = lineHeight / 2;
    wincore::Pen gridPen(CreatePen(PS_SOLID, 1, kGridGrey));
    HGDIOBJ penBefore = SelectObject(dc, gridPen.Get());
    // A turned label takes up one line height across, an upright hour about three characters.
    // Starting at -minGap lets an hour at x = 0 through.
    int minGap = mode != 0 ? lineHeight : 3 * charWidth;
    int lastX = -minGap;
    char label[16];
    for (int i = 0; i < n; ++i, t += step) {
        int x = static_cast<int>(pixelsPerStep * i);
        int hour = t / kSecondsPerHour % kHoursPerDay;
        int minute = t % kSecondsPerHour / 60;
        // Length of the tick below the axis line; 0: the epoch gets nothing.
        int tickLength = 0;
        if (minute == 0) {
            // An hour too close to the last one drawn loses its tick and grid line too. Finer
            // marks need no such test, as the mode already ensures their spacing.
            if (x - lastX < minGap) continue;
            tickLength = tick;
            lastX = x;
        } else if (minute == 30) {
            if (mode & kLabelHalfHours) tickLength = 2 * tick / 3;
        } else if (minute == 15 || minute == 45) {
            if (mode & kLabelQuarterHours) tickLength = tick / 2;
        } else if (mode & kLabelEveryEpoch) {
            tickLength = tick / 2;
        }
        if (tickLength == 0) continue;
        if (!noLabels) {
            if (minute == 0 && mode == 0) {
                std::snprintf(label, sizeof label, "%d", hour);
                WriteText(dc, x, y + tick, label);
            } else {
                std::snprintf(label, sizeof label, "%d:%02d", hour, minute);
                // Turned text hangs down from the axis; half a line to the left centres it on its
                // tick.
                WriteText(dc, x - lineHeight / 2, y + tick, label);
            }
            DrawLine(dc, x, y + tickLength, x, y);
        }
        // The first and last step get no grid line, as they lie at the plot's borders.
        if (grid && i != 0 && i != n - 1) DrawLine(dc, x, 0, x, plotHeight);
    }

    // The caption, bold and across, under the labels.
    if (rotated) SelectViewFont(dc, 0, 0, 0, viewFont);
    HFONT plainFont = nullptr;
    SelectViewFont(dc, 0, FW_BOLD, 0, nullptr, &plainFont);
    SetTextAlign(dc, TA_CENTER);
    WriteText(dc, plotWidth / 2, y + tick + 6 * charWidth, LocalTimeLabel);
    SetTextAlign(dc, alignBefore);
    SelectViewFont(dc, 0, 0, 0, plainFont);
    SelectObject(dc, penBefore);
}

void TTimeDiagram::SetReadout(int gadget, const char* text) {
    if (statusBar) statusBar->SetText(gadget, text);
}

void TTimeDiagram::ClearReadouts() {
    SetReadout(1, "");
    SetReadout(2, "");
}

LRESULT TTimeDiagram::EvMouseMove(WPARAM wParam, LPARAM lParam) {
    ShowMouseReadout(static_cast<UINT>(wParam), POINT{static_cast<short>(LOWORD(lParam)),
                                                      static_cast<short>(HIWORD(lParam))});
    return 0;
}

void TTimeDiagram::ShowMouseReadout(UINT, POINT point) {
    if (!painted) return;
    int dx = point.x - leftMargin;
    // Outside the plot both readouts are emptied, though only the first is written here.
    if (dx < 0 || dx > plotWidth) {
        ClearReadouts();
        return;
    }
    char text[16];
    TimeReadoutText(text, sizeof text, TheCalculator.IntervalStartSeconds(), TheCalculator.stepSeconds,
                    pixelsPerStep, dx);
    SetReadout(1, text);
}

}  // namespace vezlo
