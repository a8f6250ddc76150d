#pragma once
// The buttons that answer a message box. The values are the codes a box's answer
// has always had; tests queue them through MessageSeam.

enum class MessageButton { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };
