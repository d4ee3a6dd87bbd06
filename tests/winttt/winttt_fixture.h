#pragma once
// A fresh virtual PC with the toolkit started on it, and the DOS budget at
// its default for the screen slots.


#include "platform/dos/dos_services.h"
#include "platform/winttt/winttt.h"
#include "tests/support/virtual_pc_fixture.h"

class WinTTTTest : public VirtualPcTest {
 protected:
  void SetUp() override { Start(""); }

  void Start(const std::string& script) {
    VirtualPcTest::Start(script);
    StartDos();
    StartWinTTT();
  }

  // The characters of columns from..to of a row.
  static std::string Cells(int row, int from, int to) {
    std::string text;
    for (int column = from; column <= to; ++column)
      text.push_back(static_cast<char>(CharAt(column, row)));
    return text;
  }
};
