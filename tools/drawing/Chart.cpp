// Charts of values over time, under a map: a frame with the time in minutes
// along the bottom and 0 to 100 % up the side, shaded stretches (fights,
// deaths), one line per value and a legend of its own under it.
#include <algorithm>

#include "drawing/MapDrawing.h"

namespace pellam::drawing {
namespace {

constexpr double kChartHeight = 120;
constexpr double kTitleRoom = 18;
constexpr double kAxisRoom = 30;  // the time labels under the frame
constexpr double kLegendRow = 16;
constexpr double kGap = 14;  // between two charts
constexpr const char* kFightShade = "#f4c7c3";
constexpr const char* kDeathShade = "#bbbbbb";

// The time labels' step in minutes: about six labels along the axis.
int64_t LabelStepMinutes(int64_t end_ms) {
  // Whole minutes, at least 1. For 45 minutes step 5 would give 9 and is refused, while step 10
  // gives 4 and is taken. The division drops the rest and 0 has a label too, so 13 minutes at step
  // 2 show seven labels, 0 to 12.
  const int64_t minutes = std::max<int64_t>(1, end_ms / 60000);
  for (const int64_t step : {1, 2, 5, 10, 15, 30, 60, 120, 240, 360, 720}) {
    if (minutes / step <= 6) return step;
  }
  return 1440;
}

std::string TimeLabel(int64_t minutes) {
  // 59 gives "59 min", 60 gives "1:00 h" and 125 gives "2:05 h"; the zero in front keeps two
  // digits for the minutes.
  if (minutes < 60) return std::to_string(minutes) + " min";
  const int64_t rest = minutes % 60;
  return std::to_string(minutes / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest) + " h";
}

}  // namespace

std::string DrawCharts(const std::vector<Chart>& charts, double left, double top, double width, double* height) {
  std::string out;
  double y = top;
  for (const Chart& chart : charts) {
    const double frame_top = y + kTitleRoom;
    const double end = static_cast<double>(std::max<int64_t>(chart.end_ms, 1));
    auto X = [&](int64_t t) { return left + width * std::clamp(static_cast<double>(t) / end, 0.0, 1.0); };
    auto Y = [&](double share) { return frame_top + kChartHeight * (1 - std::clamp(share, 0.0, 1.0)); };

    out += "<g class=\"chart\">\n";
    out += "<text x=\"" + SvgNumber(left) + "\" y=\"" + SvgNumber(y + 12) + "\" font-weight=\"bold\">" +
           EscapeMarkup(chart.title) + "</text>\n";
    out += "<rect x=\"" + SvgNumber(left) + "\" y=\"" + SvgNumber(frame_top) + "\" width=\"" + SvgNumber(width) +
           "\" height=\"" + SvgNumber(kChartHeight) + "\" fill=\"#fbfbf8\" stroke=\"#999\"/>\n";
    for (const ChartBand& b : chart.bands) {
      out += "<rect class=\"" + std::string(b.dead ? "band-dead" : "band-fight") + "\" x=\"" + SvgNumber(X(b.from_ms)) +
             "\" y=\"" + SvgNumber(frame_top) + "\" width=\"" + SvgNumber(std::max(0.5, X(b.to_ms) - X(b.from_ms))) +
             "\" height=\"" + SvgNumber(kChartHeight) + "\" fill=\"" + (b.dead ? kDeathShade : kFightShade) + "\"/>\n";
    }
    // 50 and 100 % inside the frame's left side, the minutes along the bottom.
    for (const double share : {0.5, 1.0}) {
      out += "<line x1=\"" + SvgNumber(left) + "\" y1=\"" + SvgNumber(Y(share)) + "\" x2=\"" + SvgNumber(left + width) +
             "\" y2=\"" + SvgNumber(Y(share)) + "\" stroke=\"#ddd\"/>\n";
      out += "<text class=\"corner\" x=\"" + SvgNumber(left + 3) + "\" y=\"" + SvgNumber(Y(share) + 11) + "\">" +
             std::to_string(static_cast<int>(share * 100)) + " %</text>\n";
    }
    const int64_t step = LabelStepMinutes(chart.end_ms);
    for (int64_t m = 0; m * 60000 <= chart.end_ms; m += step) {
      const double x = X(m * 60000);
      out += "<line x1=\"" + SvgNumber(x) + "\" y1=\"" + SvgNumber(frame_top + kChartHeight) + "\" x2=\"" +
             SvgNumber(x) + "\" y2=\"" + SvgNumber(frame_top + kChartHeight + 4) + "\" stroke=\"#999\"/>\n";
      out += "<text class=\"corner\" x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(frame_top + kChartHeight + 16) +
             "\" text-anchor=\"middle\">" + TimeLabel(m) + "</text>\n";
    }
    for (const ChartLine& line : chart.lines) {
      std::string points;
      auto flush = [&] {
        if (points.find(' ') != std::string::npos) {
          out += "<polyline class=\"chart-line\" points=\"" + points + "\" fill=\"none\" stroke=\"" + line.colour +
                 "\" stroke-width=\"1.5\" stroke-linejoin=\"round\"/>\n";
        }
        points.clear();
      };
      for (const auto& [t, share] : line.points) {
        if (share < 0) {
          flush();
          continue;
        }
        points += (points.empty() ? "" : " ") + SvgNumber(X(t)) + "," + SvgNumber(Y(share));
      }
      flush();
    }
    // The chart's legend: its lines and its shades.
    double row = frame_top + kChartHeight + kAxisRoom;
    auto legend = [&](const std::string& swatch, const std::string& text) {
      out += "<g transform=\"translate(" + SvgNumber(left) + " " + SvgNumber(row) + ")\">" + swatch +
             "<text x=\"34\" y=\"4\">" + EscapeMarkup(text) + "</text></g>\n";
      row += kLegendRow;
    };
    for (const ChartLine& line : chart.lines) {
      legend("<line x1=\"0\" y1=\"0\" x2=\"24\" y2=\"0\" stroke=\"" + line.colour + "\" stroke-width=\"2.5\"/>",
             line.label);
    }
    const bool fights = std::any_of(chart.bands.begin(), chart.bands.end(), [](const ChartBand& b) { return !b.dead; });
    const bool deaths = std::any_of(chart.bands.begin(), chart.bands.end(), [](const ChartBand& b) { return b.dead; });
    if (fights)
      legend("<rect x=\"0\" y=\"-6\" width=\"24\" height=\"12\" fill=\"" + std::string(kFightShade) + "\"/>",
             "in combat");
    if (deaths)
      legend("<rect x=\"0\" y=\"-6\" width=\"24\" height=\"12\" fill=\"" + std::string(kDeathShade) + "\"/>", "dead");
    out += "</g>\n";
    y = row + kGap;
  }
  *height = y - top;
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace pellam::drawing
