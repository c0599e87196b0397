#include "reconciliation/reconciliation_steps.h"

#include "reconciliation/m_qy_recon_blk_p040.h"
#include "reconciliation/m_recon_tailings_p088.h"
#include "shell/step_registry.h"

// The forms qy_recon, frm_recon and frm_recon_tail register themselves with the form runtime.
void register_reconciliation_steps() {
  // Run by the block-model origins form's "Apply" for operation code 25.
  shell::register_step_routine("m_qy_recon_blk_p040", [] { m_qy_recon_blk_p040(); });
  // Run by the block-model origins form's "Apply" for operation code 26.
  shell::register_step_routine("m_recon_tailings_p088", [] { m_recon_tailings_p088(); });
}

namespace {
const bool registered = (register_reconciliation_steps(), true);
}  // namespace
