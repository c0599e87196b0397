// A descriptive-statistics report as the person reads it in the document viewer: each figure stands
// under its heading, however long the variable's name before it is.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QStringList>

#include "platform/statistics.h"
#include "qt_fixture.h"
#include "shared/shared_state.h"
#include "shell/Frm_view_doc.h"
#include "support/temp_drives.h"

namespace {

class StatisticsReportView : public QtViewTest {
 protected:
  // The statistics package's summary of AU 1, 2, 3, 4 and 10 under the name a run gives a subset,
  // saved as the run saves its report.
  void save_descriptive_report(const char* path) {
    drives.make_dir("C:\\proj");
    drives.write("C:\\proj\\_tcomp2.csv", "AU,dummy\r\n1,-1\r\n2,-1\r\n3,-1\r\n4,-1\r\n10,-1\r\n");
    auto app = statistics::create_application();
    auto& sheet = app->ImportTextAuto("C:\\proj\\_tcomp2.csv", 44, 1, 0, false, false, true);
    sheet.VariableName(1, "DOM0_ALL1_A1_AU");
    auto& analysis = app->Analysis(1301, sheet);
    analysis.Dialog().set("Statistics", 0L);
    analysis.Run();
    auto& dialog = analysis.Dialog();
    dialog.set("Variables", std::string("1"));
    for (const char* option : {"ValidN", "Mean", "MinimumMaximum", "Variance"}) dialog.set(option, true);
    analysis.RouteOutput(dialog.Summary()).set_visible(true);
    app->ActiveReport().SaveAs(path);
    app->Quit();
  }

  testing_support::TempDrives drives;
};

TEST_F(StatisticsReportView, EachFigureStandsUnderItsHeading) {
  save_descriptive_report("C:\\proj\\stats_desc_run1.rtf");
  g_op_code = 3;  // the viewer shows the file chosen
  g_current_file = "C:\\proj\\stats_desc_run1.rtf";
  auto& viewer = forms::instance<Frm_view_doc>();
  viewer.show();
  auto* box = widget<QPlainTextEdit>(viewer.OLE1);
  ASSERT_NE(box, nullptr);

  // What the box shows, read back: the heading row and the variable's row.
  QString headings, figures;
  for (const QString& line : box->toPlainText().split('\n')) {
    if (line.startsWith("Variable")) headings = line;
    if (line.startsWith("DOM0_ALL1_A1_AU")) figures = line;
  }
  ASSERT_FALSE(headings.isEmpty()) << box->toPlainText().toStdString();
  ASSERT_FALSE(figures.isEmpty()) << box->toPlainText().toStdString();
  // By hand: 5 values; mean 20 / 5 = 4; smallest 1, largest 10; variance from the deviations -3, -2,
  // -1, 0, 6: (9 + 4 + 1 + 0 + 36) / (5 - 1) = 12.5.
  const std::pair<const char*, const char*> under[] = {{"Valid N", "5"},
                                                       {"Mean", "4.0000"},
                                                       {"Minimum", "1.0000"},
                                                       {"Maximum", "10.0000"},
                                                       {"Variance", "12.5000"}};
  for (const auto& [heading, figure] : under) {
    const qsizetype column = headings.indexOf(heading);
    ASSERT_GE(column, 0) << heading;
    EXPECT_EQ(figures.mid(column).section(' ', 0, 0).toStdString(), figure) << "under " << heading;
  }
  // The columns are those of the screen only in a font whose characters are all as wide.
  EXPECT_TRUE(QFontInfo(box->font()).fixedPitch());
}

}  // namespace
