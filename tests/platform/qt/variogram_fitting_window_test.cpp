// The variogram-fitting window on the offscreen platform, opened by varfit as the running program
// opens it, its chart loaded from the build's module as the program loads it: the nugget typed and a
// range dragged with real key and mouse events, then saved; the demo's reef A1 variograms drawn for a
// screenshot; a chart module that cannot be loaded.
#include "platform/qt/variogram_fitting_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "platform/datamine.h"
#include "platform/datamine/geostatistics/fitting_window.h"
#include "platform/datamine/table.h"
#include "platform/datamine/table_file.h"
#include "qt_fixture.h"
#include "support/temp_drives.h"

namespace {

using platform::dm::FieldType;
using platform::dm::Table;

const char* const kVarfit =
    "varfit  &IN=vA1d11_AU_ALL1 &OUT=vparA1_AU_ALL1 *AVE.DIST=AVE.DIST *VGRAM=VGRAM *AZI=AZI *DIP=DIP '' '+' "
    "'!'";

// The mouse drags on the chart from one point to another, by way of the middle.
void drag(qtview::FittingChart& chart, const QPoint& from, const QPoint& to) {
  QTest::mousePress(chart.viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(chart.viewport(), (from + to) / 2);
  QTest::mouseMove(chart.viewport(), to);
  QTest::mouseRelease(chart.viewport(), Qt::LeftButton, {}, to);
}

class VariogramFittingWindowTest : public QtViewTest {
 protected:
  VariogramFittingWindowTest() {
    drives.make_dir("C:\\proj");
    base::ch_dir("C:\\proj");
    platform::dm::set_fitting_window(qtview::fit_variogram_in_window);
  }
  ~VariogramFittingWindowTest() override { platform::dm::set_fitting_window({}); }

  void run(const std::string& command) const {
    platform::create_datamine(platform::kDatamineApplication)->ParseCommand(command);
  }

  // varfit with `user` playing the user in the window once it is open; the automation error's
  // description when varfit fails, else "".
  std::string varfit_with(const std::function<void(qtview::VariogramFittingWindow&)>& user) const {
    bool played = false;
    QTimer::singleShot(0, [&] {
      auto* window = dynamic_cast<qtview::VariogramFittingWindow*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      played = true;
      user(*window);
    });
    std::string failure;
    try {
      run(kVarfit);
    } catch (const base::RuntimeError& e) {
      failure = e.description();
    }
    EXPECT_TRUE(played);
    return failure;
  }

  std::array<double, 18> model_11() const {
    const Table vpar = platform::dm::read_table_file(base::resolve("vparA1_AU_ALL1.dm"));
    std::array<double, 18> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
      values[i] =
          vpar.number(static_cast<std::size_t>(vpar.find(platform::dm::kVariogramRecordFields[i])), 0);
    return values;
  }

  testing_support::TempDrives drives;
};

// North (azimuth 0) and east (90), 12 lags of 10 m: nugget 0.2 and a spherical 0.8 reaching 80 m
// north and 40 m east. With two azimuths the first axis lies north (VANGLE1 90) and the fit finds
// 80 and 40 on the first two axes.
void write_two_direction_vfile() {
  Table v;
  for (const char* name : {"AZI", "DIP", "LAG", "AVE.DIST", "VGRAM", "NUMPAIRS"})
    v.add_field({name, FieldType::Numeric, 0});
  for (const auto& [azimuth, range] : {std::pair{0.0, 80.0}, {90.0, 40.0}})
    for (int k = 1; k <= 12; ++k) {
      const double h = 10.0 * k, r = std::min(h / range, 1.0);
      const double values[] = {azimuth,     0, double(k), h, 0.2 + 0.8 * (1.5 * r - 0.5 * r * r * r),
                               40.0 + 5 * k};
      const auto row = v.add_row();
      for (std::size_t f = 0; f < 6; ++f) v.set_number(f, row, values[f]);
    }
  platform::dm::write_table_file(base::resolve("vA1d11_AU_ALL1.dm"), v);
}

TEST_F(VariogramFittingWindowTest, TheNuggetTypedAndARangeDraggedAreWhatIsSaved) {
  write_two_direction_vfile();
  // No window first: the automatic fit, the window's starting model.
  platform::dm::set_fitting_window({});
  run(kVarfit);
  const auto automatic = model_11();
  ASSERT_NEAR(automatic[9], 80, 1);   // ST1PAR1, north
  ASSERT_NEAR(automatic[10], 40, 1);  // ST1PAR2, east
  platform::dm::set_fitting_window(qtview::fit_variogram_in_window);

  std::array<double, 18> shown{};
  const auto failure = varfit_with([&](qtview::VariogramFittingWindow& window) {
    auto* nugget = window.findChild<QLineEdit*>("NUGGET");
    ASSERT_NE(nugget, nullptr);
    nugget->setFocus();
    QTest::keyClick(nugget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(nugget, "0.15");
    QTest::keyClick(nugget, Qt::Key_Return);
    EXPECT_EQ(window.fitting().record().nugget, 0.15);
    EXPECT_TRUE(window.isVisible());  // Return ends the edit, it does not save

    // The east range handle of the structure, dragged from 40 m out to about 60 m.
    auto* chart = window.chart();
    ASSERT_NE(chart, nullptr);
    const auto handles = chart->handles();
    const auto east = std::find_if(handles.begin(), handles.end(), [](const auto& h) {
      return h.kind == platform::dm::FittingHandle::Kind::Range && h.structure == 0 && h.direction == 1;
    });
    ASSERT_NE(east, handles.end());
    EXPECT_NEAR(east->distance, automatic[10], 1e-9);
    const QPoint from = chart->viewport_position(east->distance, east->value);
    const QPoint to = chart->viewport_position(60, east->value);
    drag(*chart, from, to);
    // Within a pixel of 60 m, and the box shows it.
    const double per_pixel = std::abs(60 - east->distance) / std::max(1, std::abs(to.x() - from.x()));
    EXPECT_NEAR(window.fitting().record().structures[0].ranges[1], 60, per_pixel);
    EXPECT_EQ(window.findChild<QLineEdit*>("ST1PAR2")->text(),
              QString::number(window.fitting().record().structures[0].ranges[1], 'g', 8));
    shown = window.fitting().record().values();
    QTest::mouseClick(window.findChild<QPushButton*>("save"), Qt::LeftButton);
  });
  EXPECT_EQ(failure, "");

  auto expected = automatic;
  expected[7] = 0.15;
  expected[10] = shown[10];
  EXPECT_EQ(model_11(), expected);
}

// A number the record refuses, typed key by key: on the way its shorter texts were numbers the record
// took ("1e30" on the way to "1e309", which overflows; "2e40" to "2e400"). Leaving the box gives the
// field back the value it had before the typing, not the last text taken on the way, and the save
// writes the automatic fit unchanged.
TEST_F(VariogramFittingWindowTest, ANumberRefusedAtTheEndOfTheTypingLeavesTheFieldAsItWas) {
  write_two_direction_vfile();
  platform::dm::set_fitting_window({});
  run(kVarfit);
  const auto automatic = model_11();
  platform::dm::set_fitting_window(qtview::fit_variogram_in_window);

  struct Typing {
    const char* field;
    const char* text;
    std::size_t index;  // in kVariogramRecordFields
  };
  for (const Typing& typing : {Typing{"NUGGET", "1e309", 7}, Typing{"ST1PAR1", "2e400", 9}}) {
    SCOPED_TRACE(typing.field);
    const auto failure = varfit_with([&](qtview::VariogramFittingWindow& window) {
      auto* box = window.findChild<QLineEdit*>(typing.field);
      ASSERT_NE(box, nullptr);
      box->setFocus();
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(box, typing.text);
      QTest::keyClick(box, Qt::Key_Return);
      EXPECT_EQ(window.fitting().record().values()[typing.index], automatic[typing.index]);
      EXPECT_EQ(box->text().toStdString(), QString::number(automatic[typing.index], 'g', 8).toStdString());
      QTest::mouseClick(window.findChild<QPushButton*>("save"), Qt::LeftButton);
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(model_11(), automatic);
  }
}

// The model file holds model 11 as a geologist left it: turned 35 degrees, two structures, after
// relative scaling (RELATIVE), beside model 21. The window opens on it, not on the automatic fit; the
// second structure's range along east is dragged 10 m further with the mouse and saved: that range
// is the only value of the file that changed.
TEST_F(VariogramFittingWindowTest, AStoredModelWithOneRangeDraggedKeepsEveryOtherField) {
  write_two_direction_vfile();
  Table vpar;
  for (const char* name :
       {"RELATIVE", "VREFNUM", "VANGLE1", "VANGLE2", "VANGLE3", "VAXIS1", "VAXIS2", "VAXIS3", "NUGGET", "ST1",
        "ST1PAR1", "ST1PAR2", "ST1PAR3", "ST1PAR4", "ST2", "ST2PAR1", "ST2PAR2", "ST2PAR3", "ST2PAR4"})
    vpar.add_field({name, FieldType::Numeric, 0});
  for (const auto& values :
       {std::array<double, 19>{1, 11, 35, 0, 0, 3, 1, 3, 0.15, 1, 50, 30, 5, 0.4, 1, 150, 90, 15, 0.45},
        std::array<double, 19>{1, 21, 0, 0, 0, 3, 1, 3, 0.3, 1, 40, 40, 4, 0.7, 0, 0, 0, 0, 0}}) {
    const auto row = vpar.add_row();
    for (std::size_t f = 0; f < values.size(); ++f) vpar.set_number(f, row, values[f]);
  }
  platform::dm::write_table_file(base::resolve("vparA1_AU_ALL1.dm"), vpar);
  const auto file_values = [] {
    const Table t = platform::dm::read_table_file(base::resolve("vparA1_AU_ALL1.dm"));
    std::vector<std::string> values;
    for (std::size_t r = 0; r < t.rows(); ++r)
      for (std::size_t f = 0; f < t.field_count(); ++f)
        values.push_back(t.field(f).name + "=" + t.value_text(f, r));
    return values;
  };
  const auto before = file_values();

  QString said;
  const auto failure = varfit_with([&](qtview::VariogramFittingWindow& window) {
    EXPECT_EQ(window.findChild<QLabel*>("start")->text(), "Opened on model 11 as vparA1_AU_ALL1 holds it.");
    EXPECT_EQ(window.findChild<QLineEdit*>("VANGLE1")->text(), "35");
    EXPECT_EQ(window.findChild<QLineEdit*>("ST2PAR1")->text(), "150");
    auto* chart = window.chart();
    ASSERT_NE(chart, nullptr);
    const auto handles = chart->handles();
    const auto east = std::find_if(handles.begin(), handles.end(), [](const auto& h) {
      return h.kind == platform::dm::FittingHandle::Kind::Range && h.structure == 1 && h.direction == 1;
    });
    ASSERT_NE(east, handles.end());
    const QPoint from = chart->viewport_position(east->distance, east->value);
    const QPoint to = chart->viewport_position(east->distance + 10, east->value);
    drag(*chart, from, to);
    said = window.findChild<QLabel*>("changes")->text();
    QTest::mouseClick(window.findChild<QPushButton*>("save"), Qt::LeftButton);
  });
  EXPECT_EQ(failure, "");
  const auto after = file_values();
  ASSERT_EQ(after.size(), before.size());
  std::vector<std::string> changed;
  for (std::size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) changed.push_back(after[i].substr(0, after[i].find('=')));
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_TRUE(changed[0] == "ST2PAR1" || changed[0] == "ST2PAR2") << changed[0];
  EXPECT_EQ(said, QString::fromStdString("Save changes " + changed[0] + "; every other field stays."));
}

TEST_F(VariogramFittingWindowTest, CancelWritesNothingAndVarfitSaysSo) {
  write_two_direction_vfile();
  const auto failure = varfit_with([](qtview::VariogramFittingWindow& window) {
    QTest::keyClicks(window.findChild<QLineEdit*>("NUGGET"), "5");
    QTest::mouseClick(window.findChild<QPushButton*>("cancel"), Qt::LeftButton);
  });
  EXPECT_NE(failure.find("closed without saving: vparA1_AU_ALL1 is not written"), std::string::npos)
      << failure;
  EXPECT_FALSE(base::file_exists("vparA1_AU_ALL1.dm"));
}

// The demo's composites of reef A1, domain 1, dip domain 1 selected as the variography run selects
// them, and the experimental variogram of AU computed with the demo's plane-of-reef parameters (lag
// 25, 10 lags, azimuth 0, tolerances 22.5 and 5, top cut 30); then the same with four azimuths 45
// degrees apart. Each window drawn into a screenshot to look at.
TEST_F(VariogramFittingWindowTest, TheDemosReefA1VariogramsForAScreenshot) {
  const auto demo = std::filesystem::path(OXV_SOURCE_DIR) / "data" / "demo";
  for (const char* name : {"compall1", "A1dom_per", "A1dipdom_per"}) {
    std::filesystem::copy_file(demo / (std::string(name) + ".asc"),
                               base::resolve(std::string(name) + ".asc"));
    run("inpddf  &OUT=" + std::string(name) + " @PRINT=0 '" + name + ".asc'");
  }
  run("copy  &IN=A1dom_per &OUT=_tmpdomper {DOM=1}");
  run("selexy  &IN=compall1 &PERIM=_tmpdomper &OUT=_tmpvp1 *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='A1'}");
  run("selexy  &IN=_tmpvp1 &PERIM=A1dipdom_per &OUT=_tmpvp *X=X *Y=Y @OUTSIDE=0 @PERIM=1 @PRINT=0 "
      "{REEF='A1'}");
  for (const auto& [directions, picture] : {std::pair{"@NUMHOR=1 @HORINC=0", "variogram_fitting_demo_A1.png"},
                                            {"@NUMHOR=4 @HORINC=45", "variogram_fitting_demo_A1_four.png"}}) {
    SCOPED_TRACE(picture);
    run(std::string(
            "VGRAM  &IN=_tmpvp &OUT=vA1d11_AU_ALL1 *X=X *Y=Y *Z=Z *F1=AU @LAG=25 @NLAGS=10 @NSUBLAG=0 "
            "@NLAGS1=0 @AZI=0 @HORANG=22.5 @DIP=0 @VERANG=5 @CYLRAD=0 ") +
        directions +
        " @NUMVER=1 @VERINC=0 @ALLKEYS=0 @KEYMETH=1 @CROSSVAR=0 @INDSTEP=0 @INDMIN=0 @INDNUM=0 @NESTED=0 "
        "@PRINT=1 @ANGLE1=0 @AXIS1=3 @ANGLE2=0 @AXIS2=1 @ANGLE3=0 @AXIS3=2 @LOGCON=0.001 @ADDCON=0 "
        "@LAYMETH=0 "
        "@SPACING=100 @PAUSE=0 @PROMPT=20 {AU<30} ''");
    const auto failure = varfit_with([&](qtview::VariogramFittingWindow& window) {
      window.resize(1180, 720);
      QApplication::processEvents();
      EXPECT_TRUE(window.grab().save(QString(OXV_SCREENSHOT_DIR "/") + picture));
      QTest::mouseClick(window.findChild<QPushButton*>("save"), Qt::LeftButton);
    });
    EXPECT_EQ(failure, "");
  }
  EXPECT_TRUE(base::file_exists("vparA1_AU_ALL1.dm"));
}

// A chart module that cannot be loaded (none at the path; a file there that is no module): the
// window opens all the same and says in the chart's place which file could not be loaded and why,
// and the model is still fitted in the boxes.
TEST_F(VariogramFittingWindowTest, AChartModuleThatCannotBeLoadedIsNamedAndTheBoxesStillFit) {
  platform::dm::ExperimentalDirection north;
  north.points = {{10, 0.5, 1, 40}, {20, 0.9, 1, 50}};
  platform::dm::VariogramRecord automatic;
  automatic.nugget = 0.2;
  automatic.structures[0] = {platform::dm::kSpherical, {25, 25, 25}, 0.8};
  const platform::dm::VariogramFitting fitting("vA1d11_AU_ALL1", "vparA1_AU_ALL1", {north}, automatic);

  const auto folder = base::resolve("C:\\proj");
  {
    // Longer than the header a shared object starts with, so that the loader reads one and finds none.
    std::ofstream text(folder / "not_a_module.so");
    for (int line = 0; line < 4; ++line) text << "a text file, not a shared object of any kind\n";
  }
  struct Case {
    std::string module;
    const char* reason;  // the loader's own words, in part
  };
  for (const Case& c : {Case{(folder / "no_such_module.so").string(), "No such file or directory"},
                        Case{(folder / "not_a_module.so").string(), "invalid ELF header"}}) {
    SCOPED_TRACE(c.module);
    qtview::VariogramFittingWindow window(fitting, nullptr, c.module);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.chart(), nullptr);
    auto* missing = window.findChild<QLabel*>("chart_missing");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isVisible());
    const std::string said = missing->text().toStdString();
    EXPECT_TRUE(said.starts_with("The chart cannot be drawn: " + c.module + " cannot be loaded: ")) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;

    auto* nugget = window.findChild<QLineEdit*>("NUGGET");
    nugget->setFocus();
    QTest::keyClick(nugget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(nugget, "0.3");
    QTest::keyClick(nugget, Qt::Key_Return);
    EXPECT_EQ(window.fitting().record().nugget, 0.3);
  }
}

}  // namespace
