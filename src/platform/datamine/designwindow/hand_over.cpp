#include "platform/datamine/designwindow/hand_over.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/designwindow/pick_words.h"
#include "platform/datamine/designwindow/window_objects.h"
#include "platform/datamine/designwindow/window_session.h"
#include "platform/datamine/interactive_answers.h"
#include "platform/datamine/journal.h"
#include "platform/datamine/selection.h"
#include "platform/dialogs.h"

namespace platform {

namespace {

DesignWindowHost*& installed_host() {
  static DesignWindowHost* host = nullptr;
  return host;
}

}  // namespace

void set_design_window_host(DesignWindowHost* host) {
  installed_host() = host;
}

DesignWindowHost* design_window_host() {
  return installed_host();
}

void show_design_window() {
  if (auto* host = design_window_host()) host->show();
}

}  // namespace platform

namespace platform::dm {

namespace {

// The journal tells the user what was handed over and how it ended; only the stand-in keeps one.
void journal_task(const std::string& what, const std::vector<std::string>& remarks) {
  if (!datamine_standin_enabled()) return;
  const JournalEntry entry(what);
  for (const auto& remark : remarks) journal_remark(remark);
}

std::string task_line(const UserTask& task) {
  static const char* const kinds[] = {"draw", "pick", "edit", "look"};
  return std::string("the user's task (") + kinds[static_cast<int>(task.kind)] + "): " + task.prompt;
}

// Unloads the objects of the window that hold files the task shows: an earlier load of them (an
// earlier run's check, or the user's) would be listed beside this one and drawn over it.
void unload_task_files(const UserTask& task) {
  auto& window = design_window();
  const auto names = [](const std::vector<std::string>& files) {
    std::vector<std::string> upper;
    for (const auto& f : files) upper.push_back(base::to_upper(base::trim(f)));
    return upper;
  };
  std::vector<std::string> keys;
  for (const auto& object : window_objects(window)) {
    const auto tables = names(object.tables);
    bool shown = object.kind == ObjectKind::model && !task.model.empty() && tables == names({task.model});
    for (const auto& wireframe : task.wireframes)
      shown = shown || (object.kind == ObjectKind::wireframe &&
                        tables == names({wireframe.triangles, wireframe.points}));
    if (shown) keys.push_back(object.key);
  }
  for (const auto& key : keys) unload_object(window, key);
}

// Loads the files the task shows into the stand-in's window (a recorder playing the package shows
// nothing). A file that is missing or cannot be read is left out and said so: a look is no reason
// to stop the step.
void show_task_files(const UserTask& task, CommandContext& context, std::vector<std::string>& remarks) {
  if (!datamine_standin_enabled()) return;
  unload_task_files(task);
  auto& window = design_window();
  bool loaded = false;
  auto attempt = [&](const std::string& what, const std::function<void()>& load) {
    try {
      load();
      loaded = true;
    } catch (const std::exception& e) {
      remarks.push_back(what + " not shown: " + e.what());
    }
  };
  for (const auto& wireframe : task.wireframes) {
    const auto what = "wireframe " + wireframe.triangles + "/" + wireframe.points;
    if (!context.table_exists(wireframe.triangles) || !context.table_exists(wireframe.points)) {
      remarks.push_back(what + " is missing: not shown");
      continue;
    }
    attempt(what, [&] {
      window.add_wireframe(context.read_table(wireframe.triangles), context.read_table(wireframe.points),
                           {wireframe.triangles, wireframe.points});
    });
  }
  if (!task.model.empty()) {
    if (context.table_exists(task.model))
      attempt("model " + task.model, [&] { window.model = task.model; });
    else
      remarks.push_back("model " + task.model + " is missing: not shown");
  }
  if (loaded) window_changed_by_command();
}

// The strings the user digitised since the task began (numbered from `first_new` on) to `file`.
void save_new_strings(const UserTask& task, std::size_t first_new, CommandContext& context,
                      std::vector<std::string>& remarks) {
  const auto& window = design_window();
  std::vector<WindowString> drawn;
  for (const auto& s : window.all_strings())
    if (s.number >= first_new) drawn.push_back(s);
  if (drawn.empty()) {
    remarks.push_back("no string digitised: " + task.save_as + " not written");
    return;
  }
  context.write_table(task.save_as, window.strings.pick_rows(DesignWindow::rows_of(drawn)));
  remarks.push_back(std::to_string(drawn.size()) + " string(s) digitised saved to " + task.save_as);
}

// How the task ends without a host: the answers file's session, else the step's box.
UserTaskEnd unattended_end(const UserTask& task, CommandContext& context) {
  const auto session = play_window_session(context);
  int answer = dialogs::vbOK;
  if (task.box) answer = dialogs::msg_box(task.prompt, *task.box, task.title);
  if (session) return *session;
  return answer == dialogs::vbCancel ? UserTaskEnd::cancelled : UserTaskEnd::done;
}

UserTaskEnd carry_out(const UserTask& task, CommandContext& context) {
  auto& window = design_window();
  std::vector<std::string> remarks;
  show_task_files(task, context, remarks);
  const auto before = window.editable_contents();
  const auto first_new = window.next_string;
  auto* host = design_window_host();
  auto end = host ? host->run(task) : unattended_end(task, context);
  if (task.kind == UserTaskKind::look) {
    end = UserTaskEnd::done;
    // What was loaded for the look goes once it is over: the window is left as the step found it.
    if (datamine_standin_enabled()) unload_task_files(task);
  }
  if (end == UserTaskEnd::cancelled) {
    window.restore(before);
    window.undo_history.clear();
    remarks.push_back("cancelled: the window is as it was");
  } else {
    remarks.push_back("done");
    if (!task.save_as.empty()) save_new_strings(task, first_new, context, remarks);
  }
  if (host) host->changed();
  journal_task(task_line(task), remarks);
  return end;
}

}  // namespace

void window_changed_by_command() {
  design_window().changed_by_command();
  if (auto* host = design_window_host()) host->changed();
}

std::optional<WindowString> pick_string(CommandContext& context, const std::string& prompt) {
  auto& window = design_window();
  if (auto line = take_interactive_line(context, "pick")) {
    if (line->empty() || base::iequals(*line, "none")) return std::nullopt;
    const auto matching = window.strings_matching(window.shown_strings(), *line);
    if (matching.empty()) {
      context.note("no string shown matches the pick " + *line);
      return std::nullopt;
    }
    return matching.front();
  }
  if (design_window_host()) {
    const std::string words = step_pick_words().value_or(prompt);
    if (carry_out({.kind = UserTaskKind::pick, .prompt = words}, context) != UserTaskEnd::done)
      return std::nullopt;
  } else {
    // No one to ask: a scripted session picks, or nothing is picked.
    const auto before = window.editable_contents();
    const auto end = play_window_session(context);
    if (!end) return std::nullopt;
    if (*end == UserTaskEnd::cancelled) {
      window.restore(before);
      return std::nullopt;
    }
  }
  for (const auto& s : window.shown_strings())
    if (window.selected.count(s.number)) return s;
  return std::nullopt;
}

}  // namespace platform::dm

namespace platform {

UserTaskEnd hand_design_window_to_user(const UserTask& task) {
  dm::CommandContext context;
  try {
    return dm::carry_out(task, context);
  } catch (const base::RuntimeError&) {
    throw;
  } catch (const std::exception& e) {
    // A scripted session that cannot be played, or a file that cannot be saved: the step's own
    // failure path reports it, as for a command the package refused.
    dm::journal_task(dm::task_line(task), {std::string("rejected: ") + e.what()});
    base::raise_error(base::err::kAutomationError, std::string("The design window task failed: ") + e.what());
  }
}

}  // namespace platform
