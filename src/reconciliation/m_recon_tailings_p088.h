#pragma once
// The tailings reconciliation: what was moved on a tailings dam between two surveys, measured between
// the previous and the current surveyed surface inside the mining footprint and split by the base
// surface and the mined perimeter, compared with up to four block models (density 1.42); the volumes
// and the first model's tonnes and grades go into a copy of the installation's template
// recon_tail.xlsx. Run by the block-model origins form's "Apply" for operation code 26, which
// frm_recon_tail stores; it reads that form's boxes and the start-model prototype of the origins form.
//
// At the end the workbook is saved as trecon_tail.xlsx in the project directory (an earlier one is
// replaced only when the user agrees) and handed to the user's spreadsheet program. A failure is logged
// (250, "m_recon_tailings_p088.bas") and the user is told which step stopped and why; nothing more is
// written into the workbook, which is dropped unsaved.
#include <array>
#include <string>

// The two prototype commands from the start-model prototype boxes (origin X, Y, Z; cell size X, Y, Z;
// cells in X, Y, Z): sprorecon of 1 x 1 x EZ cells, EX x EY x 1 of them, and sprorecon2 of 10 x 10 x
// EZ cells, EX/10 x EY/10 x 1 of them (EX, EY, EZ the model's extents). The boxes hold what their rules
// accept: the run checks them before anything is sent.
std::array<std::string, 2> tailings_prototype_commands(const std::array<std::string, 9>& start_prototype);

void m_recon_tailings_p088();
