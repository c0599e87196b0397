// The report viewers: which file each links for each code, the tests they make, the messages for
// missing files, and opening the linked document with the desktop's viewer.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "shell/Formhelp.h"
#include "shell/Frm_view_doc.h"
#include "shell/fixed_file_viewers.h"
#include "shell/frm_main.h"
#include "shell/frm_view_csv.h"
#include "shell/frm_view_txt.h"
#include "shell/frm_viewkrig.h"
#include "shell_fixture.h"

namespace {

// Starts each test with the main window open, so that bare file names such as "grades.csv" are
// found in the project folder.
class ReportViewers : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    forms::instance<frmMain>().show();  // the project directory C:\proj is current
  }
};

// One row of the table below: the globals and files a viewer meets when it loads, and what it must
// link or say. The viewer is held as a function so that its form is not fetched until the row's
// globals and files are in place.
struct ViewerCase {
  std::function<shell::ReportViewer&()> viewer;
  std::int16_t code;
  std::string current_file;
  std::vector<std::string> files;  // existing files
  std::string linked;              // "" for an empty container
  std::string message;             // "" for none
};

// Wraps the lookup of one form type so that different viewers fit in the same table. The return
// type is spelled out because a lambda would otherwise return by value, not a reference to the
// form.
template <class F>
std::function<shell::ReportViewer&()> viewer() {
  return []() -> shell::ReportViewer& { return forms::instance<F>(); };
}

TEST_F(ReportViewers, EachCodeLinksItsFileAndAMissingFileIsNamedWhereTheViewerSaysSo) {
  const std::string p = "C:\\proj\\";
  // For View CSV, codes 0 and -3 take the caller's file, while 2 and 13 link nothing, even when
  // the caller's file exists. A missing file is not always reported: code 1 without
  // whittle_log.csv stays silent, but code 9 without bhsum.csv gives a message.
  const ViewerCase cases[] = {
      // View CSV: a file of the caller's, when it exists.
      {viewer<frm_view_csv>(), 0, "grades.csv", {"grades.csv"}, "c:\\proj\\grades.csv", ""},
      {viewer<frm_view_csv>(), -3, "grades.csv", {"grades.csv"}, "c:\\proj\\grades.csv", ""},
      {viewer<frm_view_csv>(), 0, "grades.csv", {}, "", ""},
      {viewer<frm_view_csv>(), 0, "", {}, "", ""},
      {viewer<frm_view_csv>(), 1, "", {"whittle_log.csv"}, "c:\\proj\\whittle_log.csv", ""},
      {viewer<frm_view_csv>(), 1, "", {}, "", ""},
      {viewer<frm_view_csv>(), 2, "grades.csv", {"grades.csv"}, "", ""},
      {viewer<frm_view_csv>(), 3, "", {"var_modtable.csv"}, "c:\\proj\\var_modtable.csv", ""},
      {viewer<frm_view_csv>(), 4, "", {"projpervol.csv"}, "c:\\proj\\projpervol.csv", ""},
      {viewer<frm_view_csv>(), 5, "", {"res_log.csv"}, "c:\\proj\\res_log.csv", ""},
      {viewer<frm_view_csv>(), 6, "", {"bherror.csv"}, "c:\\proj\\bherror.csv", ""},
      {viewer<frm_view_csv>(), 7, "", {"dderror.csv"}, "c:\\proj\\dderror.csv", ""},
      {viewer<frm_view_csv>(), 8, "", {"rcerror.csv"}, "c:\\proj\\rcerror.csv", ""},
      {viewer<frm_view_csv>(), 9, "", {"bhsum.csv"}, "c:\\proj\\bhsum.csv", ""},
      {viewer<frm_view_csv>(), 10, "", {"ddbhsum.csv"}, "c:\\proj\\ddbhsum.csv", ""},
      {viewer<frm_view_csv>(), 11, "", {"rcbhsum.csv"}, "c:\\proj\\rcbhsum.csv", ""},
      {viewer<frm_view_csv>(), 12, "", {"stats_decluster.csv"}, "c:\\proj\\stats_decluster.csv", ""},
      {viewer<frm_view_csv>(), 9, "", {}, "", "bhsum.csv not found"},
      {viewer<frm_view_csv>(), 13, "", {}, "", ""},
      // View Variogram Log.
      {viewer<frm_viewkrig>(), 1, "", {"log_krig.doc"}, "c:\\proj\\log_krig.doc", ""},
      {viewer<frm_viewkrig>(), 1, "", {}, "", "Krig_log.doc not found"},
      {viewer<frm_viewkrig>(), 2, "", {"LOG_GC.txt"}, "c:\\proj\\log_gc.txt", ""},
      {viewer<frm_viewkrig>(), 2, "", {}, "", "Log_GC.TXT not found"},
      {viewer<frm_viewkrig>(), 3, "", {"log_variogram.txt"}, "c:\\proj\\log_variogram.txt", ""},
      {viewer<frm_viewkrig>(), 3, "", {}, "", "Log_variogram.TXT not found"},
      {viewer<frm_viewkrig>(), 4, "", {"log_krig.doc"}, "", ""},
      // View Text File: the caller's file, named when missing exactly as it was given.
      {viewer<frm_view_txt>(), 7, "log_comp.txt", {"log_comp.txt"}, "c:\\proj\\log_comp.txt", ""},
      {viewer<frm_view_txt>(), 7, "Log_Missing.TXT", {}, "", "Log_Missing.TXT not found"},
      // The fixed files.
      {viewer<frm_view_smu>(), 5, "", {"smu_gtc_log.txt"}, "c:\\proj\\smu_gtc_log.txt", ""},
      {viewer<frm_view_smu>(), 5, "", {}, "", "smu_gtc_log.txt not found"},
      {viewer<frm_view_finmod>(), 0, "", {"finalmodel_log.txt"}, "c:\\proj\\finalmodel_log.txt", ""},
      {viewer<frm_view_geograde>(), 0, "", {"log_gg.txt"}, "c:\\proj\\log_gg.txt", ""},
      {viewer<frm_view_logconf>(), 0, "", {"logconflim_log.txt"}, "c:\\proj\\logconflim_log.txt", ""},
      {viewer<frm_view_restable>(), 0, "", {"log_resource.txt"}, "c:\\proj\\log_resource.txt", ""},
      {viewer<frm_viewbherror>(), 0, "", {"bherror.csv"}, "c:\\proj\\bherror.csv", ""},
      {viewer<frm_viewbhsum>(), 0, "", {"bhsum.csv"}, "c:\\proj\\bhsum.csv", ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("case " + std::to_string(n++));
    // Empties the project folder before each row; otherwise a file left by an earlier row, such as
    // bhsum.csv, would satisfy a later row that needs it missing. Subfolders are left alone. The
    // path is resolved first because std::filesystem needs the real location behind the C: name.
    for (const auto& entry : std::filesystem::directory_iterator(base::resolve("C:\\proj")))
      if (entry.is_regular_file()) std::filesystem::remove(entry.path());
    for (const auto& f : c.files) drives.write(p + f, "data\r\n");
    // The code and the current file must be set before the viewer is fetched and loaded, as they
    // decide what it links.
    g_op_code = c.code;
    g_current_file = c.current_file;
    // Messages add up over the whole table, so each row is judged by the growth from here: one for
    // a row that expects a message, none otherwise.
    const auto messages_before = driver.message_texts().size();
    if (!c.message.empty()) driver.expect_message(c.message);
    shell::ReportViewer& v = c.viewer();
    v.load();
    // Case is ignored because the linked path may be spelled differently from the file: LOG_GC.txt
    // on the drive is compared with "c:\proj\log_gc.txt".
    EXPECT_TRUE(base::iequals(v.OLE1.source_doc(), c.linked)) << v.OLE1.source_doc();
    EXPECT_EQ(driver.message_texts().size(), messages_before + (c.message.empty() ? 0 : 1));
    if (!c.message.empty()) {
      EXPECT_EQ(driver.shown().back().style, dialogs::vbCritical);
    }
    // Many rows share one form type. Without unloading, the next row would meet a form that is
    // still loaded with this row's link.
    v.unload();
  }
}

TEST_F(ReportViewers, TheDocumentViewerLinksItsDocumentsAsGiven) {
  // The start folder already ends in a backslash and the viewer adds another, so the expected
  // links for codes 1 and 2 hold two in a row. The comparison below is exact, unlike the one in
  // the table above, so this spelling counts.
  g_start_dir = "C:\\";
  drives.write("C:\\help.doc", "h");
  drives.write("C:\\help2.doc", "h");
  drives.write("C:\\Program Files\\OXV\\recent changes.doc", "r");
  drives.write("C:\\proj\\log_nsr.txt", "n");
  const std::pair<std::int16_t, const char*> cases[] = {
      {1, "C:\\\\help.doc"},
      {2, "C:\\\\help2.doc"},
      {3, "log_nsr.txt"},
      {4, "c:\\program files\\oxv\\recent changes.doc"},
      {5, ""},
  };
  g_current_file = "log_nsr.txt";
  // Code 3 links the caller's file name without adding a folder, code 4 a fixed path in lower
  // case, and code 5 nothing.
  for (const auto& [code, linked] : cases) {
    SCOPED_TRACE(code);
    g_op_code = code;
    auto& doc = forms::instance<Frm_view_doc>();
    EXPECT_EQ(doc.OLE1.source_doc(), linked);
    EXPECT_EQ(doc.caption(), "Proportional Block Model Process");
    // The next round needs a newly loaded form, because the link is chosen from g_op_code when the
    // form loads.
    doc.unload();
  }
  g_op_code = 3;
  g_current_file = "C:\\proj\\gone.doc";
  // The caller gave a full path, but the message names only its last part.
  driver.expect_message("gone.doc not found");
  EXPECT_EQ(forms::instance<Frm_view_doc>().OLE1.source_doc(), "");
}

TEST_F(ReportViewers, TheLinkedDocumentOpensWithTheDesktopsViewerAndExitReturnsToTheMainWindow) {
  drives.write("C:\\proj\\log_comp.txt", "x");
  g_current_file = "log_comp.txt";
  auto& viewer = forms::instance<frm_view_txt>();
  EXPECT_EQ(viewer.OLE1.preview(), "x") << "a text file is shown in the window";
  EXPECT_TRUE(viewer.OLE1.open());
  // Ends the test when nothing was opened, since the next line reads opened[0].
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(base::iequals(opened[0], "C:\\proj\\log_comp.txt"));
  viewer.show();
  // The button must both unload the viewer and leave the main window visible.
  driver.click(viewer.Command1);
  EXPECT_FALSE(viewer.loaded());
  EXPECT_TRUE(forms::instance<frmMain>().visible());

  // Formhelp links its document from its design, whatever the code.
  for (std::int16_t code : {1, 2, 4}) {
    g_op_code = code;
    EXPECT_EQ(forms::instance<Formhelp>().OLE1.source_doc(), kProportionalModelHelp);
    EXPECT_EQ(forms::instance<Formhelp>().OLE1.preview(), "") << "a document is only opened";
    forms::instance<Formhelp>().unload();
  }
}

// The Help menu's documents as the installation receives them: the viewers show the text of the two
// documents (RTF under .doc names), and the help file is a compiled help file holding the help's pages.
TEST_F(ReportViewers, TheHelpDocumentsOfTheInstallationShowTheirText) {
  // Copies a document from the source tree into the test's installation folder and returns its
  // bytes. It reads in binary so that the contents arrive unchanged. A file that cannot be opened
  // gives an empty string, which the checks below then catch.
  const auto installed = [this](const std::string& name) {
    std::ifstream in(std::string(OXV_SOURCE_DIR) + "/data/install/" + name, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    drives.write("C:\\Program Files\\OXV\\" + name, content);
    return content;
  };
  installed("recent changes.doc");
  installed("proportional_models.doc");
  const std::string help = installed("Oxv_Version_3.chm");

  // With code 4 the document viewer links "recent changes.doc", which was installed above.
  g_op_code = 4;
  const std::string changes = forms::instance<Frm_view_doc>().OLE1.preview();
  // Only the first line is compared, so the rest of the document can be edited freely.
  EXPECT_EQ(changes.substr(0, changes.find('\n')), "Kovestra Version 1.0.0: recent changes");
  const std::string process = forms::instance<Formhelp>().OLE1.preview();
  EXPECT_EQ(process.substr(0, process.find('\n')), "Proportional block model process");

  // Guards the signature check and stops the test if the help file came back empty.
  ASSERT_GT(help.size(), 4u);
  // "ITSF" is the signature at the start of a compiled HTML Help file.
  EXPECT_EQ(help.substr(0, 4), "ITSF");
  // The page names can be searched for in the raw bytes because the directory of such a help file
  // is stored uncompressed.
  for (const char* page : {"/index.html", "/workflow.html", "/gradecontrol.html", "/menus.html",
                           "/files.html", "/designwindow.html", "/linux.html", "/project.html"})
    EXPECT_NE(help.find(page), std::string::npos) << page;

  // A document of another writer (not RTF) shows nothing: it is only opened.
  drives.write("C:\\Program Files\\OXV\\recent changes.doc", std::string("\xD0\xCF\x11\xE0", 4));
  // The form is still loaded from the earlier preview. It has to be unloaded so that the next
  // lookup reads the replaced file.
  forms::instance<Frm_view_doc>().unload();
  EXPECT_EQ(forms::instance<Frm_view_doc>().OLE1.preview(), "");
}

}  // namespace
