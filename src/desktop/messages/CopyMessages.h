#pragma once
// The window's way of telling the problems of a file copy: a notice is a message
// box with OK, a write-protected file the question Retry / Cancel.

#include "core/FileCopy.h"

const CopyReporter &messageBoxReporter();
