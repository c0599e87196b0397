// "opsys 'MACRO'": the package hands the text to the operating system, which runs the project's plot
// macro. The stand-in carries out the mining-block plots the grade-control tools send
// ("opsys 'mblkval_vosk.epr'", "opsys 'mblkid_dom.epr'") by drawing their blocks in its design
// window, and refuses any other text: it runs no program of the operating system.
#include <optional>
#include <regex>
#include <string>

#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/designwindow/hand_over.h"
#include "platform/datamine/mining_block_plot.h"

namespace platform::dm {

namespace {

struct BlockPlot {
  BlockPlotKind kind;
  std::string file;  // the Datamine file of the blocks, without ".dm"
};

// mblkval_<name>.epr plots the block values of <name>_eval_perval, mblkid_<name>.epr the block
// identifiers of <name>_eval_per; <name> is letters, digits and underscores only, so that the text
// can name no file outside the project directory.
std::optional<BlockPlot> block_plot_of(const std::string& macro) {
  static const std::regex pattern("mblk(val|id)_([A-Za-z0-9_]+)\\.epr", std::regex::icase);
  std::smatch match;
  if (!std::regex_match(macro, match, pattern)) return std::nullopt;
  if (base::iequals(match[1].str(), "val"))
    return BlockPlot{BlockPlotKind::Value, match[2].str() + "_eval_perval"};
  return BlockPlot{BlockPlotKind::Identifier, match[2].str() + "_eval_per"};
}

void run_opsys(const CommandText& command, CommandContext& context) {
  const std::string macro = command.answers.empty() ? std::string() : base::trim(command.answers.front());
  const auto plot = block_plot_of(macro);
  if (!plot)
    reject("opsys '" + macro +
           "': the stand-in runs no program of the operating system; it draws only the mining-block plots "
           "mblkval_<name>.epr and mblkid_<name>.epr");
  if (!context.table_exists(plot->file))
    reject("the plot " + macro + " draws the blocks of " + plot->file +
           ", which is not in the project directory");
  draw_mining_block_plot(design_window(), context.read_table(plot->file), plot->file, plot->kind);
  window_changed_by_command();
  show_design_window();
}

const CommandRegistration opsys_command({"opsys"}, run_opsys);

}  // namespace

}  // namespace platform::dm
