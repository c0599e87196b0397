#pragma once
// Datamine Studio automation: the objects a routine creates by identifier, sends command texts to,
// and releases at the end of the routine (the object is released when the pointer goes).
//
//   auto dm = platform::create_datamine("dataminestudio.Application");
//   dm->ParseCommand("copy  &IN=bha &OUT=_tmp");
//   dm->ActiveProject.Data.LoadFromProject("_tmp");
//
// A step never reads what its command did not write: the work files a command is sent to write are
// removed before it, and one it leaves unwritten stops the step with the package's reason, error 53
// (platform/datamine/work_outputs.h).
//
// "dataminestudio.Application" offers ParseCommand, ExecuteCommand and
// ActiveProject.Data.LoadFromProject / LoadFileWithOptions; "DMComServer.DMCommandManager" offers
// Command and ParseCommand. A method the object does not offer raises error 438; an unknown
// identifier raises 429 "ActiveX component can't create object". A command the package rejects or
// cannot carry out raises the automation error (base::RuntimeError 440, the description naming the
// command and the reason). Commands are complete when the call returns.
//
// Behind the objects sits one process-wide implementation: the stand-in engine (the default),
// which carries the commands out on the files of base's current directory, or a recorder that
// tests install (platform/datamine/recorder.h).
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kDatamineApplication = "dataminestudio.Application";
inline constexpr std::string_view kDatamineCommandManager = "DMComServer.DMCommandManager";
// The package's process name, which the host utility reports as running while the stand-in is on.
inline constexpr std::string_view kDatamineProcessName = "DatamineStudio.exe";

// One call that reaches the package: the object's identifier, the method and its text arguments
// (the command text; the file name; for LoadFileWithOptions the file and the two options joined
// by "|").
struct DatamineCall {
  std::string object;
  std::string method;
  std::string text;
};

// What answers the objects' calls: the stand-in engine or a recorder.
class DatamineBackend {
 public:
  virtual ~DatamineBackend() = default;
  // "CreateObject" and "Release" reach it as calls too, with the identifier as text.
  virtual void call(const DatamineCall& call) = 0;
  // Whether the package's process counts as running while this implementation answers.
  virtual bool package_running() const { return true; }
  // After a command that named the work file `name` as an output: why it left it unwritten ("field
  // DENSITY is not in the file"; "" when it gave no reason), or nothing when it wrote it. An
  // implementation that carries no command out (a recorder) knows of nothing unwritten.
  virtual std::optional<std::string> unwritten_output(std::string_view name) const {
    static_cast<void>(name);
    return std::nullopt;
  }
};

class DatamineObject {
 public:
  explicit DatamineObject(std::string progid);
  ~DatamineObject();
  DatamineObject(const DatamineObject&) = delete;
  DatamineObject& operator=(const DatamineObject&) = delete;

  const std::string& progid() const { return progid_; }

  void ParseCommand(std::string_view text);
  void Command(std::string_view text);
  void ExecuteCommand(std::string_view text);

  class ProjectData {
   public:
    explicit ProjectData(DatamineObject& owner) : owner_(owner) {}
    // Shows a Datamine file of the project in the package's window; raises when it is missing.
    void LoadFromProject(std::string_view file);
    void LoadFileWithOptions(std::string_view file, std::string_view option1 = {},
                             std::string_view option2 = {});

   private:
    DatamineObject& owner_;
  };
  struct Project {
    ProjectData Data;
  };
  Project ActiveProject{ProjectData(*this)};

 private:
  void send(std::string_view method, std::string_view text, bool offered);
  // A command: sent with the rule of the work files it writes.
  void send_command(std::string_view method, std::string_view text, bool offered);
  bool is_application() const;

  std::string progid_;
};

// For a step that can go on without what a command writes (a look whether a file has a field): sends
// the command with ParseCommand; the package's reason when it left a work file unwritten ("" when it
// gave none), nothing when it wrote them all. Every other error passes.
std::optional<std::string> parse_command_that_may_write_nothing(DatamineObject& dm, std::string_view text);

// Creates the automation object of an identifier (compared without regard to case).
std::unique_ptr<DatamineObject> create_datamine(std::string_view progid);

// Chooses the implementation behind every object created from now on (and those alive).
void use_standin();
// The stand-in engine, for an implementation that passes calls on to it.
DatamineBackend& standin_backend();
void use_datamine_backend(DatamineBackend& backend);
// True while the stand-in engine answers (the default).
bool datamine_standin_enabled();
// Whether the package counts as running: always while the stand-in answers, else as the installed
// implementation says (a test recorder can play a package that is not running).
bool datamine_package_running();

// ---- What the package leaves to a person: its design window handed to the user ----
//
// A step that waits for the user (a message "draw ..., then close this box", a string to pick,
// a look at what a command loaded) hands the design window to the user for a task and goes on
// when the user ends it. The running program installs a host that shows the window
// (set_design_window_host); without one (tests, dmcmd, batch runs) the answers file of the project
// (dminteractive.txt, lines "window ...": platform/datamine/designwindow/window_session.h) plays
// the user's session, and otherwise the window is left as it is.

enum class UserTaskKind {
  draw,  // digitise strings (and edit what is shown)
  pick,  // choose one string: the window's selection when the user ends the task
  edit,  // change what is shown (move, delete, recolour)
  look,  // only look: nothing to hand back, so no Cancel
};

enum class UserTaskEnd { done, cancelled };

// A wireframe to show: its triangle and point files.
struct ShownWireframe {
  std::string triangles{};
  std::string points{};
};

struct UserTask {
  UserTaskKind kind = UserTaskKind::draw;
  // What the user is asked to do. With `box` set it is the step's own message box, shown as the
  // step words it ("First create Dip Domain perimeters and then close this box"): the box's OK is
  // the task's Done. Without, it is the window's own prompt.
  std::string prompt{};
  std::optional<int> box{};  // the box's style (dialogs' vb values: buttons, icon, modality)
  std::string title{};       // the box's title; "" the program's
  // Done saves the strings digitised during the task to this Datamine file of the project, as the
  // user's own save in the window would ("" saves nothing).
  std::string save_as{};
  // Files loaded into the window for the user to look at before the task (a step asks the user to
  // check files it wrote without showing them): wireframes and a block model. A missing file is
  // left out.
  std::vector<ShownWireframe> wireframes{};
  std::string model{};
};

// Hands the design window to the user for `task` and returns how the user ended it.
// - Done: what the user did stays; `save_as` is written.
// - Cancel: the window's contents go back to what they were when the task began; nothing is saved.
// With a host the user ends it in the window (Done, Cancel, or the OK of the step's box). Without a
// host the answers file's session decides ("window done", "window cancel"); without a session the
// step's box is shown through the dialogs (a test's driver answers it; its Cancel, where the box
// has one, is the task's) and the task ends as done with the window unchanged, so the step goes on
// as it would have without a person: on the files the project holds.
UserTaskEnd hand_design_window_to_user(const UserTask& task);

// What the design window's list of objects calls a working file that a step shows there ("_TMPDTM4":
// "Blast holes"): the person reads what the object is, not a scratch name. A working file (its name
// begins with "_") shown without a name given is listed by its kind as a step's working object.
void name_working_file(std::string_view file, std::string caption);

// Shows the design window with what it holds when the running program has one (the user asked to
// look, or a step has filled it for the user to work in); does nothing without a host.
void show_design_window();

// The design window on the screen, installed by the running program.
//
// What the stand-in needs of it:
// - run() must not block the program's event loop: windows keep painting while the user works.
//   The design window takes mouse and keys while the task runs; the system's other windows take no
//   input (the step that waits is in the middle of its run and must not be started again).
//   A task with `box` shows the step's message (text, icon, title) where the user sees it while
//   working, and its OK ends the task as Done; a look offers only Done.
// - A pick ends with the picked string as the window's only selected string (window_edits.h:
//   select_string); Done with nothing selected is a pick of none.
// - The host changes the window only through the operations of
//   platform/datamine/designwindow/window_edits.h, and reads its state from design_window().
//   The hand-over (not the host) keeps the contents for a Cancel, puts them back and saves.
class DesignWindowHost {
 public:
  virtual ~DesignWindowHost() = default;
  // Shows the window (brings it to the front when it is shown); returns at once.
  virtual void show() = 0;
  // Shows the window with the task and returns when the user ends it.
  virtual UserTaskEnd run(const UserTask& task) = 0;
  // The window's contents changed under it (a command loaded, erased or filtered): redraw when
  // shown. DesignWindow::revision tells the same to a view that polls.
  virtual void changed() = 0;
};

// Installs the host (nullptr removes it). The host outlives every task it runs.
void set_design_window_host(DesignWindowHost* host);
DesignWindowHost* design_window_host();

}  // namespace platform
