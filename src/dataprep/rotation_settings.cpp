#include "dataprep/rotation_settings.h"

#include "base/channels.h"
#include "base/errors.h"
#include "shared/csv_fields.h"
#include "shared/file_test.h"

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

std::vector<std::string> read_rotation_settings() {
  if (!m_check_if_file_exist_f003(kRotationSettingsFile)) return {};
  const int channel = base::free_file();
  try {
    base::open_channel(channel, kRotationSettingsFile, base::OpenMode::Input);
    if (base::eof(channel)) {
      base::close_channel(channel);
      return {};
    }
    const std::string line = base::line_input(channel);
    base::close_channel(channel);
    if (line.empty()) return {};
    // Split at every comma, nothing trimmed, so that each box gets back exactly what was saved.
    std::vector<std::string> fields;
    m_getcsvfields_f026(line, fields);
    return {fields.begin() + 1, fields.end()};
  } catch (const base::RuntimeError&) {
    base::close_channel(channel);
    return {};
  }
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
