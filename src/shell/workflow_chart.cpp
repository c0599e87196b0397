#include "shell/workflow_chart.h"

namespace shell {

namespace {

// The three columns: the main line in the centre, the geological branch left, the grade branch right.
constexpr int kCentre = 5640, kLeft = 1320, kRight = 9840;
constexpr int kWidth = 3015, kHeight = 375;
constexpr int kCentreX = kCentre + kWidth / 2, kLeftX = kLeft + kWidth / 2, kRightX = kRight + kWidth / 2;
// The row of "Start Models", where the two branches leave the main line.
constexpr int kBranchY = 3150;

ChartButton centre(std::string_view name, std::string_view caption, std::string_view tip, int top) {
  return {name, caption, tip, {kCentre, top, kWidth, kHeight}, kChartOrange};
}
ChartButton left(std::string_view name, std::string_view caption, std::string_view tip, int top) {
  return {name, caption, tip, {kLeft, top, kWidth, kHeight}, kChartLightOrange};
}
ChartButton right(std::string_view name, std::string_view caption, std::string_view tip, int top,
                  int height = kHeight) {
  return {name, caption, tip, {kRight, top, kWidth, height}, kChartLightOrange};
}

}  // namespace

const std::vector<ChartButton>& workflow_buttons() {
  static const std::vector<ChartButton> buttons = {
      centre("Command8", "Data Compilation", "Import Acquire data files", 600),
      centre("Command9", "Select Data", "Select specific Drillhole files", 1080),
      centre("Command11", "Composite Borehole Data", "Compositing options for Drillhole files", 1560),
      centre("Command12", "Basic/Declustered Stats", "Statistical options for Composite Data", 2040),
      centre("Command13", "Start Models", "Create Start Model", 2520),
      {"Command31",
       "Grade Control",
       "Block Model Estimation for Grade Control",
       {6120, 3960, 2055, 615},
       kChartOrange},
      {"Command27", "Reconciliation", "Monthly Reconciliation", {6120, 4800, 2055, 615}, kChartOrange},
      centre("Command18", "Add Geo and Grade Models", "Combine Geological and Grade Estimation Model", 6840),
      centre("Command25", "Final Models", "Combine final Reef Models", 7800),
      centre("Command23", "Diluted Models", "Apply Dilution Factors to Models", 8280),
      left("Command3", "Dip Perimeters", "Create Dip Perimeters", 3480),
      left("Command14", "Add Dip/VT/CW", "Add Dip/Vertical Thickness/Channel Width to the model", 4080),
      left("Command4", "Dip Domain Perimeters", "Create Dip Domain Parameters", 4680),
      left("Command15", "Geological Block Models", "Create Geological Proportional Models", 5280),
      left("Command17", "Add Pcode/SG/Dissol", "Add Porosity Code, Specific Gravity, Dissolution", 5880),
      right("Command5", "Rotate/Unrotate Data", "Rotate data for Estimation", 600),
      right("Command16", "Grade Block Models", "Create Grade Proportional Models", 3480),
      right("Command10", "Global/Local Means", "Generate Global and Local Means", 3960),
      right("Command19", "View Search Ellipse", "Display Search Ellipse per Reef", 4440),
      right("Command20", "Variography", "Create and Model Variograms", 4920),
      right("Command21", "Grade Estimation", "Interpolation per Domain", 5400),
      right("Command22", "Post Processing", "Re-estimation of the Grade", 5880),
      right("Command7", "Combined Proportional Model", "Create Combined Proportional Model", 7440),
      right("Command29", "Add Models with Different Block Sizes",
            "Add Models with different prototypes and cell block size", 7920, 495),
      right("Command6", "Model Output", "Export Models to CSV file", 8520),
  };
  return buttons;
}

const std::vector<ChartButton>& check_results_buttons() {
  static constexpr std::string_view kTip = "Check files in Table Editor and view graphically";
  // Two check buttons sit in the gap between the centre and the right column, as wide as the gap
  // leaves them: their caption fits at the chart's font.
  static constexpr int kGapLeft = kCentre + kWidth + 45, kCheckWidth = kRight - 45 - kGapLeft;
  static const std::vector<ChartButton> buttons = {
      {"cmdCheckResults", "Check Results", kTip, {kLeft, 6480, kWidth, kHeight}, kChartGrey},
      {"cmdCheckResults", "Check Results", kTip, {kGapLeft, 7440, kCheckWidth, kHeight}, kChartGrey},
      {"cmdCheckResults", "Check results", kTip, {kGapLeft, 8880, kCheckWidth, kHeight}, kChartGrey},
      {"cmdCheckResults", "Check Results", kTip, {13200, 6480, kWidth, kHeight}, kChartGrey},
  };
  return buttons;
}

const std::vector<ChartLine>& workflow_lines() {
  static const std::vector<ChartLine> lines = {
      {kCentreX, 600, kCentreX, 8655},        // the main line, behind the centre column
      {kLeftX, kBranchY, kRightX, kBranchY},  // the two branches leave after "Start Models"
      {kLeftX, kBranchY, kLeftX, 7027},       // the geological branch
      {kLeftX, 7027, kCentre, 7027},          // ... joins at "Add Geo and Grade Models"
      {kRightX, 600, kRightX, 8895},          // the grade branch, from "Rotate/Unrotate Data" down
      {kCentre + kWidth, 787, kRight, 787},   // rotation beside "Data Compilation"
      {kRight + kWidth, 6667, 13200, 6667},   // the grade branch's check
  };
  return lines;
}

}  // namespace shell
