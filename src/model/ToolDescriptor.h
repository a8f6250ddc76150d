#pragma once
// The constants a tool sets once at start-up and the framework reads: what the
// editor is called, what it edits, where its files are.

#include <QString>
#include <array>

struct ToolDescriptor {
    QString toolTitle;
    QString kindSingular;
    QString kindPlural;
    QString clipboardSection;
    QString documentKind;
    QString documentFile;   // logical path
    QString settingsFile;   // product settings file name
    QString helpFile;   // logical path
    int proposeDefaultNames = 0;
    bool toolPrintsObjects = false;
    int gridLabelColumn = 1;
    int gridValueColumn = 2;
    std::array<QString, 10> columnTitle;   // slots 1..9
};
