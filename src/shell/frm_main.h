#pragma once
// The main window: the project directory panel (directory and drive lists, the project-directory box),
// the workflow chart of buttons, the domain type in force, the "Rotated" and "Turn prompts off"
// switches, the "Exit" button, the status bar and the menu bar. Each load reads the project location
// from defaults.txt and the domain type from domtype.txt; choosing a directory rewrites defaults.txt.
//
// Every workflow button and menu command reaches one of the two dispatch points below; a command that
// this build does not carry out yet says so and leaves the window as it is.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms.h"
#include "shared/step_not_available.h"

class frmMain : public forms::Form {
 public:
  static constexpr const char* form_name = "frmMain";
  frmMain();

  // The left panel (Frame(1)) and the right panel (pnlMain(2)).
  forms::ControlArray<forms::Frame> Frame{*this, "Frame"};
  forms::ControlArray<forms::PictureBox> pnlMain{*this, "pnlMain"};
  forms::DirListBox Dir1{*this, "Dir1"};
  forms::Label lblProjectDirectory{*this, "lblProjectDirectory"};
  forms::TextBox Text1{*this, "Text1"};
  forms::Label lblDrive{*this, "lblDrive"};
  forms::DriveListBox Drive1{*this, "Drive1"};
  forms::Label lblTitle{*this, "lblTitle"};
  forms::PictureBox picture_company_logo{*this, "picture_company_logo"};
  forms::Label lblDomainType{*this, "lblDomainType"};
  forms::Label Label11{*this, "Label11"};
  forms::CheckBox Check3{*this, "Check3"};
  forms::CheckBox Check1{*this, "Check1"};
  forms::CheckBox Check2{*this, "Check2"};
  forms::CommandButton Command1{*this, "Command1"};
  forms::StatusBar sbStatusBar{*this, "sbStatusBar"};

  // A workflow button ("Command8") and a menu item ("mnurr", or "mnuRotate" with its index) by name;
  // std::logic_error for a name the window does not have.
  forms::CommandButton& workflow_button(std::string_view name) const;
  forms::Menu& menu_item(std::string_view name, int index = -1) const;

  // Logs a user in through the login form; unloads the window when nobody logged in.
  void UserLogin();
  // "Get default data files from Master Directory ": asks, then unloads the window and copies the
  // master files into the project (master_files.h). The master-directory window calls it too.
  void mnugapf_Click();

  // Where every workflow button's and every menu command's click arrives.
  void on_workflow_button(const std::string& name);
  void on_menu_command(const std::string& name, int index);

 private:
  void Form_Load() override;
  void Form_Unload(std::int16_t& cancel) override;
  void Dir1_Change();
  void Drive1_Change();
  void Text1_Change();
  void Check3_Click();
  void Check2_Click();
  void Command1_Click();

  void design_panels();
  void design_chart();
  void design_menus();
  void read_project_location();
  void read_domain_type();
  void save_window_place();

  // The load is moving the directory and drive lists to the project it read: not the person's choice.
  bool showing_project_ = false;
  std::vector<std::unique_ptr<forms::Control>> chart_controls_;
  std::vector<std::unique_ptr<forms::Menu>> menu_items_;
  std::vector<std::unique_ptr<forms::ControlArray<forms::Menu>>> menu_arrays_;
  forms::ControlArray<forms::CommandButton> cmdCheckResults{*this, "cmdCheckResults"};
};
