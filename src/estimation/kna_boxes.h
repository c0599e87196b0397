#pragma once
// The boxes of the neighbourhood-analysis form that go into command texts, checked before anything is
// sent: the first box that breaks its rule is named to the user and nothing runs.
#include <optional>
#include <string>
#include <vector>

enum class BoxRule {
  Number,         // any number
  NotNegative,    // 0 or more
  Positive,       // above 0
  PositiveWhole,  // a whole number above 0 (points, sample numbers)
};

struct CheckedBox {
  std::string caption;  // how the user finds it on the form: "Selected Block Size X"
  std::string text;
  BoxRule rule;
};

// The message naming the first box that breaks its rule, or nothing when all hold.
std::optional<std::string> refused_box(const std::vector<CheckedBox>& boxes,
                                       const std::string& what_did_not_run);

// Tells the user the message of refused_box() and answers true when a box was refused.
bool refuse_boxes(const std::vector<CheckedBox>& boxes, const std::string& what_did_not_run);
