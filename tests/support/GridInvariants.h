#pragma once
#include "table/model/GridCtrl.h"

// What must hold after any operation on a table: sizes and cells match the counts,
// heading and cursor states match the heading counts and the cursor cell, merged ranges
// mark exactly their cells, and every record names cells that exist. A failing check
// names what broke.
void ExpectConsistent(const CGridCtrl& table);
