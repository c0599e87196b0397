#include "dataprep/rotation_settings.h"

#include <optional>

#include "base/channels.h"
#include "base/errors.h"
#include "shared/box_rules.h"
#include "shared/csv_fields.h"
#include "shared/file_test.h"
#include "shared/settings_file.h"

const std::array<RotationSetting, kRotationSettingCount> kRotationSettings{{
    {"Text1", "X Original", "6690", "xorig =", "@X0"},
    {"Text2", "Y Original", "-24090", "yorig =", "@Y0"},
    {"Text3", "Z Original", "-1200", "zorig =", "@Z0"},
    {"Text4", "New X", "6690", "newx =", "@XR0"},
    {"Text5", "New Y", "-24090", "newy =", "@YR0"},
    {"Text6", "New Z", "-1200", "newz =", "@ZR0"},
    {"Text7", "Angle 1", "-13", "angle1 =", "@ANGLE1"},
    {"Text8", "Angle 2", "5", "angle2 =", "@ANGLE2"},
    {"Text9", "Angle 3", "0", "angle3 =", "@ANGLE3"},
    {"Text10", "Rotation Axis 1", "1", "axis1 =", "@ROTAXIS1"},
    {"Text11", "Rotation Axis 2", "2", "axis2 =", "@ROTAXIS2"},
    {"Text12", "Rotation Axis 3", "3", "axis3 =", "@ROTAXIS3"},
}};

const forms::BoxRule& rotation_setting_rule(std::size_t index) {
  if (index < 6) return coordinate_rule();
  if (index < 9) return bearing_rule();
  return axis_rule();
}

std::vector<std::string> read_rotation_settings() {
  static constexpr SettingsFile kFile{kRotationSettingsFile, "Rotate Data for 3D/2D Estimation"};
  static const std::string kKept = "the boxes keep the values they show";
  if (!m_check_if_file_exist_f003(kRotationSettingsFile)) return {};
  std::optional<SettingsReading> reading;
  try {
    reading.emplace(kFile, kRotationSettingsFile);
  } catch (const base::RuntimeError& error) {
    // A rotation taken from the design values unseen would turn the data wrongly on the next Apply.
    tell_settings_unread(kFile, error.description(), kKept);
    return {};
  }
  if (reading->empty(kKept)) {
    reading->tell();
    return {};
  }
  // One line: split at every comma, nothing trimmed, so that each box gets back exactly what was
  // saved. A line of more or fewer settings than the boxes is set aside whole: its items would not
  // be known to belong to the boxes they fall into.
  std::vector<std::string> fields;
  m_getcsvfields_f026(reading->lines().front(), fields);
  const auto taken =
      reading->take_line(1, std::vector<std::string>(fields.begin() + 1, fields.end()),
                         std::vector<const forms::BoxRule*>(kRotationSettingCount, nullptr), kKept);
  if (!taken) {
    reading->tell();
    return {};
  }
  std::vector<std::string> items = *taken;
  std::string kept;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (rotation_setting_rule(i).holds(items[i])) continue;
    items[i].clear();
    kept += std::string(kept.empty() ? "" : ", ") + "\"" + kRotationSettings[i].caption + "\"";
  }
  if (!kept.empty()) reading->refuse(1, "the boxes " + kept + " keep the values they show");
  reading->tell();
  return items;
}

void write_rotation_settings(const std::array<std::string, kRotationSettingCount>& texts) {
  std::string line;
  for (std::size_t i = 0; i < texts.size(); ++i) line += (i ? "," : "") + texts[i];
  const int channel = base::free_file();
  base::open_channel(channel, kRotationSettingsFile, base::OpenMode::Output);
  try {
    base::print(channel, {line});
  } catch (...) {
    base::close_channel(channel);
    throw;
  }
  base::close_channel(channel);
}
