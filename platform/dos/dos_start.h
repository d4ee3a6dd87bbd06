#pragma once
// The start-up steps of the DOS modules, which StartDos runs in order.

void StartDosFiles();   // every handle closed
void StartDosMemory();  // the budget the machine was powered on with
void StartDosNames();   // no DOS name given yet
