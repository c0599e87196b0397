#pragma once
// The standard dialogs: message box, input box, open-file dialog and folder picker. The constants
// keep their classic values, since procedures branch on them. The dialogs are shown by a backend:
// the Qt view on the screen, the test driver in tests.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dialogs {

// Button sets.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
// Icons.
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
// The button that Enter presses.
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
// Modality.
inline constexpr int vbApplicationModal = 0;
inline constexpr int vbSystemModal = 4096;
// Answers.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// A message box as asked for: its text, style (buttons + icon + default button + modality) and
// title (empty: the program's title).
struct Message {
  std::string text{};
  int style = vbOKOnly;
  std::string title{};
  int buttons() const { return style & 0x7; }
  int icon() const { return style & 0x70; }
  int default_button() const { return style & 0x300; }
  bool system_modal() const { return (style & vbSystemModal) != 0; }
};
// The answers a button set offers, in button order: {vbYes, vbNo} for vbYesNo.
std::string_view answer_name(int answer);
bool answer_offered(int buttons, int answer);

struct InputRequest {
  std::string prompt{};
  std::string title{};
  std::string default_text{};
};

// An open-file dialog. The filter pairs descriptions and patterns separated by "|":
// "Text files (*.txt)|*.txt|All files (*.*)|*.*". Paths are Windows paths in the drive map.
struct OpenFileRequest {
  std::string title{};
  std::string filter{};
  int filter_index = 1;  // the pair chosen first, from 1
  std::string initial_dir{};
  std::string file_name{};
  // The file names it answers true for are not listed (a step's scratch files); none: every name is.
  std::function<bool(std::string_view)> hidden{};
};

// A notice tells the person something that needs no answer (a step that stopped, and why). It does not
// wait for the person: the screen shows it beside the windows and goes on; tests record it.
struct Notice {
  std::string title{};
  std::string text{};
};

struct FolderRequest {
  std::string title{};
  std::string initial_dir{};
};

// Shows a message box and returns the answer (vbOK .. vbNo).
int msg_box(std::string_view text, int style = vbOKOnly, std::string_view title = {});
// Asks `question`, whose Yes replaces a file (writes over it, deletes it), and answers whether the
// person said Yes. No is the default button whatever `style` names: a Return pressed out of habit
// keeps the file. `style` gives the buttons (vbYesNo, or vbYesNoCancel where Cancel stops more) and
// the icon.
bool may_replace(std::string_view question, int style = vbYesNo, std::string_view title = {});
// Returns the text entered, or nullopt when the user cancelled (distinct from an empty answer).
std::optional<std::string> input_box(std::string_view prompt, std::string_view title = {},
                                     std::string_view default_text = {});
// Returns the chosen file's Windows path, or nullopt when the user cancelled.
std::optional<std::string> open_file(const OpenFileRequest& request);
// Returns the chosen folder's Windows path, or nullopt when the user cancelled.
std::optional<std::string> pick_folder(const FolderRequest& request);

// Shows a notice and returns at once. Without a backend it is written to the standard error stream.
// A warning or error message box withdraws the notices given since the last message box: a step
// that tells the person itself why it stopped has said what they would, and the person is told once.
void notice(std::string_view title, std::string_view text);

// While one is held, notices are not shown: the holder tells the person itself, with the reasons,
// what stopped (a chain's summary names each step that failed and why).
class NoticesToldByCaller {
 public:
  NoticesToldByCaller();
  ~NoticesToldByCaller();
  NoticesToldByCaller(const NoticesToldByCaller&) = delete;
  NoticesToldByCaller& operator=(const NoticesToldByCaller&) = delete;
};

// While one is held, a message box that only informs (OK its one button) is not shown: the holder
// keeps its text and tells it in its own summary (a chain names what each of its steps said, rather
// than stop the person at every step). A box that asks the person something is shown as ever. The
// innermost holder keeps the texts.
class InformingBoxesKept {
 public:
  InformingBoxesKept();
  ~InformingBoxesKept();
  InformingBoxesKept(const InformingBoxesKept&) = delete;
  InformingBoxesKept& operator=(const InformingBoxesKept&) = delete;

  // The texts kept since the last take, in the order the boxes came.
  std::vector<std::string> take();
  // Called by msg_box for a box the holder keeps.
  void keep(std::string text) { kept_.push_back(std::move(text)); }

 private:
  InformingBoxesKept* outer_;
  std::vector<std::string> kept_;
};

// The title of message and input boxes that name none.
const std::string& application_title();
void set_application_title(std::string title);

class Backend {
 public:
  virtual ~Backend() = default;
  virtual int message(const Message& message) = 0;
  virtual std::optional<std::string> input(const InputRequest& request) = 0;
  virtual std::optional<std::string> open_file(const OpenFileRequest& request) = 0;
  virtual std::optional<std::string> pick_folder(const FolderRequest& request) = 0;
  // A backend that has nowhere to show notices leaves them out.
  virtual void notice(const Notice& /*notice*/) {}
  // Takes back the notices given since the last message box (see notice()).
  virtual void withdraw_notices() {}
};
// Installs the backend (nullptr: none; a dialog then fails loudly with its text).
void set_backend(Backend* backend);
Backend* backend();

}  // namespace dialogs
