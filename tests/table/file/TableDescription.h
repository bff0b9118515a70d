#pragma once
#include <string>

class CGridCtrl;

// Everything a table holds, read through its public getters, as text: two tables are the
// same table when their descriptions are equal, and a failing comparison shows where
// they differ. Pictures appear as their size and a hash of their pixels.
std::string DescribeTable(const CGridCtrl& table);
