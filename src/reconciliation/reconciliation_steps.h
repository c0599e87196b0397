#pragma once
// Registers the reconciliation's routines with the registry of steps, so that the block-model origins
// form and the menus reach them by name.
void register_reconciliation_steps();
