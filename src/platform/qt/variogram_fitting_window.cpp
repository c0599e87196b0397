/*
 * Lets a user fit a variogram model by typing, picking from lists or dragging chart handles, with
 * each edit applied to working_, the window's own copy of the fitting. The chart reads and edits
 * that copy through FittingChartSource, while the boxes and choices go through set_field by record
 * index. After an edit, show_record carries the record back to the controls and redraw carries it
 * to the chart. A box's red style sheet doubles as the mark of a refused text, so the order in
 * which it is cleared and the controls are refilled matters. The caller's fitting is assigned
 * after Save alone.
 */
#include "platform/qt/variogram_fitting_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "platform/qt/modal_on_screen.h"

namespace qtview {

namespace {

using platform::dm::kVariogramRecordFields;

// Indexes of the record's fields (kVariogramRecordFields).
constexpr std::size_t kNumber = 0, kFirstAngle = 1, kFirstAxis = 4, kNugget = 7, kFirstStructure = 8,
                      kStructureFields = 5;

// The number of each pair becomes the item's data, so a choice is matched by the record's value
// and not by its row in the list.
const std::vector<std::pair<const char*, int>> kTypes = {{"None", platform::dm::kNoStructure},
                                                         {"Spherical", platform::dm::kSpherical},
                                                         {"Exponential", platform::dm::kExponential},
                                                         {"Gaussian", platform::dm::kGaussian}};
const std::vector<std::pair<const char*, int>> kAxes = {{"X", 1}, {"Y", 2}, {"Z", 3}};

// Eight significant digits, so 1234.56789 shows as 1234.5679. The rounding stays on the screen:
// setText does not emit textEdited, so a shown text is not read back into the record.
QString number_text(double v) {
  return QString::number(v, 'g', 8);
}

}  // namespace

VariogramFittingWindow::VariogramFittingWindow(const platform::dm::VariogramFitting& fitting, QWidget* parent,
                                               const std::string& chart_module)
    : QDialog(parent), working_(fitting) {
  setWindowTitle(QString("Variogram fitting - %1 into %2")
                     .arg(QString::fromStdString(working_.variogram_file()),
                          QString::fromStdString(working_.model_file())));
  QWidget* chart_place = nullptr;
  try {
    // The chart gets this window as its source while the constructor still runs: working_ is
    // already set and can be read, but the boxes and the note do not exist yet.
    chart_ = make_fitting_chart(*this, this, chart_module);
    chart_place = chart_->widget();
  } catch (const std::runtime_error& e) {
    // chart_ stays null on this path, and redraw and the hint below test for that.
    auto* missing = new QLabel(QString("The chart cannot be drawn: %1.\n\nThe model can still be fitted in "
                                       "the boxes on the right.")
                                   .arg(QString::fromStdString(e.what())));
    missing->setWordWrap(true);
    missing->setAlignment(Qt::AlignCenter);
    missing->setTextInteractionFlags(Qt::TextSelectableByMouse);
    chart_place = missing;
  }
  chart_place->setObjectName(chart_ ? "chart" : "chart_missing");
  chart_place->setMinimumSize(820, 600);

  auto* panel = new QVBoxLayout();
  // Written once: it tells how the window opened and does not follow later edits.
  auto* start = new QLabel(
      working_.stored()
          ? QString("Opened on model %1 as %2 holds it.")
                .arg(number_text(working_.stored()->number), QString::fromStdString(working_.model_file()))
          : QString("%1 holds no model %2: opened on the automatic fit.")
                .arg(QString::fromStdString(working_.model_file()), number_text(working_.record().number)));
  start->setObjectName("start");
  start->setWordWrap(true);
  panel->addWidget(start);
  auto* starts = new QHBoxLayout();
  auto* automatic = new QPushButton("Automatic fit");
  automatic->setObjectName("automatic");
  // Push buttons in a QDialog are auto-default unless told otherwise, so Return in a box could
  // click this one and replace the model being typed.
  automatic->setAutoDefault(false);
  automatic->setToolTip("Replace the model by the stand-in's own fit of these points");
  auto* stored = new QPushButton("Stored model");
  stored->setObjectName("stored");
  stored->setAutoDefault(false);
  // The click handler below does not check for a stored model; this disabled state is what keeps
  // it from running without one.
  stored->setEnabled(working_.stored().has_value());
  stored->setToolTip("Go back to the model as the model file holds it");
  starts->addWidget(automatic);
  starts->addWidget(stored);
  panel->addLayout(starts);
  connect(automatic, &QPushButton::clicked, this, [this] {
    working_.use_automatic_fit();
    replaced();
  });
  connect(stored, &QPushButton::clicked, this, [this] {
    working_.use_stored_model();
    replaced();
  });
  auto* model = new QFormLayout();
  model->addRow("Model number (VREFNUM)", field_box(kNumber));
  model->addRow("Nugget", field_box(kNugget));
  panel->addLayout(model);
  for (std::size_t k = 0; k < 2; ++k) {
    auto* group = new QGroupBox(QString("Structure %1").arg(k + 1));
    auto* form = new QFormLayout(group);
    // The first structure starts at field 8 and the second at 13. Within each come the type, three
    // ranges and the sill, so the second has its ranges at 14 to 16 and its sill at 17.
    const std::size_t first = kFirstStructure + kStructureFields * k;
    form->addRow("Type", field_choice(first, kTypes));
    form->addRow("Sill", field_box(first + 4));
    for (std::size_t axis = 0; axis < 3; ++axis)
      form->addRow(QString("Range %1").arg(axis + 1), field_box(first + 1 + axis));
    panel->addWidget(group);
  }
  auto* turns = new QGroupBox("Rotation of the axes");
  auto* turn_form = new QFormLayout(turns);
  // Angles and axes lie in two separate runs of the record: the third turn pairs angle field 3
  // with axis field 6.
  for (std::size_t t = 0; t < 3; ++t) {
    auto* row = new QHBoxLayout();
    row->addWidget(field_box(kFirstAngle + t));
    row->addWidget(new QLabel("degrees about"));
    row->addWidget(field_choice(kFirstAxis + t, kAxes));
    turn_form->addRow(QString("Angle %1").arg(t + 1), row);
  }
  panel->addWidget(turns);
  auto* hint = new QLabel(
      "Drag the black handles up or down: the one at distance 0 sets the nugget, the others the "
      "sills. Drag the coloured handles along their curves to set the ranges. A point's size and "
      "label show the pairs of its lag.");
  hint->setWordWrap(true);
  if (!chart_) hint->hide();  // no handles to drag
  panel->addWidget(hint);
  changes_ = new QLabel();
  changes_->setObjectName("changes");
  changes_->setWordWrap(true);
  panel->addWidget(changes_);
  panel->addStretch();
  auto* buttons = new QHBoxLayout();
  // Return in a box ends that box's edit; it must not save and close the window.
  auto* save = new QPushButton("Save");
  save->setObjectName("save");
  save->setAutoDefault(false);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("cancel");
  cancel->setAutoDefault(false);
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  panel->addLayout(buttons);
  // Accepting just ends the dialog with its result; fit_variogram_in_window does the copying back.
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QHBoxLayout(this);
  // The window grows to hold the side panel whole, however long the note of what a save changes.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addWidget(chart_place, 1);
  auto* side = new QWidget();
  side->setLayout(panel);
  // With the width fixed, a longer wrapped note can grow only in height, and the stretch of 1
  // gives extra width to the chart.
  side->setFixedWidth(300);
  layout->addWidget(side);
  // Comes last because it fills the boxes, choices and note created above.
  show_record();
}

VariogramFittingWindow::~VariogramFittingWindow() {
  // A box that still has the focus ends its edit as the window's children go, after this window's
  // own part is gone: that end must no longer reach the window.
  for (const auto& [box, index] : boxes_) box->disconnect(this);
}

// The box is returned without a parent; the layout it is added to provides one. Its place in
// boxes_ is what lets show_record refill it.
QLineEdit* VariogramFittingWindow::field_box(std::size_t index) {
  auto* box = new QLineEdit();
  box->setObjectName(kVariogramRecordFields[index]);
  boxes_.emplace_back(box, index);
  // A value the record takes shows at once on the chart; one it refuses marks the box until the
  // text is left. A text still refused then gives the field back the value it had before the typing:
  // a shorter text taken on the way ("1e30" of "1e309") is not what the user typed.
  connect(box, &QLineEdit::textEdited, this, [this, box, index](const QString& text) {
    // Kept at the first key only, since later keys may already have changed the record. One slot
    // serves all the boxes because the end of an edit empties it.
    if (!before_typing_) before_typing_ = working_.record().values()[index];
    bool number = false;
    // The C locale reads a decimal point whatever the user's own locale is, matching what
    // number_text writes.
    const double value = QLocale::c().toDouble(text.trimmed(), &number);
    // A text that is no number, such as "-" or "1e", stops here and the record keeps its last
    // taken value.
    const bool taken = number && working_.set_field(kVariogramRecordFields[index], value);
    box->setStyleSheet(taken ? "" : "color: red");
    // The axes hold still while the user types and are fitted again when the edit ends. The boxes
    // are not refilled here, which would rewrite the text under the cursor.
    if (taken) redraw(false);
  });
  connect(box, &QLineEdit::editingFinished, this, [this, box, index] {
    // With 5 in the field, typing "1e309" may pass through 1 and 1e30 before the last text is
    // refused; leaving the box then puts 5 back. An edit that ends without any typing has no kept
    // value and restores nothing.
    if (!box->styleSheet().isEmpty() && before_typing_)
      working_.set_field(kVariogramRecordFields[index], *before_typing_);
    before_typing_.reset();
    // Must follow the test above, which reads the mark, and precede show_record, which skips
    // marked boxes and would leave the refused text standing.
    box->setStyleSheet("");
    show_record();
    redraw(true);
  });
  return box;
}

QComboBox* VariogramFittingWindow::field_choice(std::size_t index,
                                                const std::vector<std::pair<const char*, int>>& choices) {
  auto* choice = new QComboBox();
  choice->setObjectName(kVariogramRecordFields[index]);
  for (const auto& [text, value] : choices) choice->addItem(text, value);
  choices_.emplace_back(choice, index);
  // The activated signal comes from the user's picks and not from setCurrentIndex, so show_record
  // can set the choice without starting another edit.
  connect(choice, &QComboBox::activated, this, [this, choice, index] {
    // The result is not checked: if the record refuses the value, show_record sets the choice back
    // to what the record holds.
    working_.set_field(kVariogramRecordFields[index], choice->currentData().toInt());
    show_record();
    redraw(true);
  });
  return choice;
}

void VariogramFittingWindow::replaced() {
  // Clears the marks first, or show_record would leave refused texts beside the new model's
  // values.
  for (const auto& [box, index] : boxes_) box->setStyleSheet("");
  show_record();
  redraw(true);
}

void VariogramFittingWindow::show_record() {
  const auto values = working_.record().values();
  if (changes_) {
    QStringList changed;
    const auto mask = working_.changed_fields();
    for (std::size_t i = 0; i < mask.size(); ++i)
      if (mask[i]) changed << kVariogramRecordFields[i];
    // Single fields are compared only under the stored model's own number. With model 3 stored and
    // the number changed to 4, the note speaks of the whole record.
    const bool over_stored = working_.stored() && working_.stored()->number == working_.record().number;
    changes_->setText(!over_stored ? "Save writes the whole record."
                      : changed.isEmpty()
                          ? "Save changes nothing in the stored record."
                          : "Save changes " + changed.join(", ") + "; every other field stays.");
  }
  for (const auto& [box, index] : boxes_)
    if (box->styleSheet().isEmpty()) box->setText(number_text(values[index]));
  for (const auto& [choice, index] : choices_)
    choice->setCurrentIndex(choice->findData(static_cast<int>(values[index])));
  // A structure that is none has no sill or ranges to edit.
  for (const auto& [box, index] : boxes_) {
    // The number, the turns, the nugget and the types themselves stay enabled. Skipping them also
    // keeps the unsigned subtraction below from wrapping.
    if (index <= kFirstStructure) continue;
    // Finds the type field of the structure a box belongs to: index 12 gives 8 + 5 * (4 / 5) = 8,
    // and index 15 gives 8 + 5 * (7 / 5) = 13.
    const std::size_t type =
        kFirstStructure + kStructureFields * ((index - kFirstStructure) / kStructureFields);
    box->setEnabled(values[type] != platform::dm::kNoStructure);
  }
}

void VariogramFittingWindow::redraw(bool rescale) {
  if (chart_) chart_->refresh(rescale);
}

const std::vector<platform::dm::ExperimentalDirection>& VariogramFittingWindow::directions() const {
  return working_.directions();
}

double VariogramFittingWindow::sill() const {
  return working_.record().sill();
}

double VariogramFittingWindow::reach() const {
  // Out beyond the farthest point, and beyond the ranges along the directions up to twice that.
  const double largest = std::max(platform::dm::largest_distance(working_.directions()), 1e-9);
  // With the farthest point at 100, a range of 150 extends the reach to 150 and one of 500 to 200
  // only. The floor of 1e-9 keeps the reach above zero when the largest distance is zero.
  double reach = largest;
  for (std::size_t d = 0; d < working_.directions().size(); ++d)
    for (std::size_t k = 0; k < working_.record().structures.size(); ++k)
      if (working_.record().structures[k].type != platform::dm::kNoStructure)
        reach = std::max(reach, std::min(working_.range_along(k, d), 2 * largest));
  return reach;
}

std::vector<std::pair<double, double>> VariogramFittingWindow::curve(std::size_t direction, double up_to,
                                                                     int steps) const {
  return working_.curve(direction, up_to, steps);
}

std::vector<platform::dm::FittingHandle> VariogramFittingWindow::handles(double sill_distance) const {
  return working_.handles(sill_distance);
}

std::optional<platform::dm::FittingHandle> VariogramFittingWindow::handle_near(double sill_distance,
                                                                               double distance, double value,
                                                                               double pixels_per_distance,
                                                                               double pixels_per_value,
                                                                               double tolerance) const {
  const auto all = working_.handles(sill_distance);
  const auto picked =
      platform::dm::nearest_handle(all, distance, value, pixels_per_distance, pixels_per_value, tolerance);
  // nearest_handle answers with an index into the local list, so the handle itself is returned by
  // value before that list goes.
  if (!picked) return std::nullopt;
  return all[*picked];
}

void VariogramFittingWindow::drag(const platform::dm::FittingHandle& handle, double distance, double value) {
  // Updates the boxes and the note but asks for no refresh; drawing after a drag is left to the
  // chart that called.
  working_.drag(handle, distance, value);
  show_record();
}

bool fit_variogram_in_window(platform::dm::VariogramFitting& fitting) {
  // The window edits a copy, so returning early on any result but Accepted leaves the caller's
  // fitting as it was. The copy back must happen here, while the window still exists.
  VariogramFittingWindow window(fitting, QApplication::activeWindow());
  if (exec_on_screen(window) != QDialog::Accepted) return false;
  fitting = window.fitting();
  return true;
}

}  // namespace qtview
