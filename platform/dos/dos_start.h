#pragma once
// The start-up steps of the DOS modules, which StartDos runs in order.

void StartDosFiles();   // every handle closed
void StartDosMemory();  // the budget from KRV_FREE_MEMORY
void StartDosNames();   // no DOS name given yet
