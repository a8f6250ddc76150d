#pragma once
// The edit cycle's modes: what Enter does next.

enum class EditMode { New = 1, Change = 2, Rename = 3, Add = 4, Filling = 5 };
