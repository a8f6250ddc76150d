#pragma once
// The Print command: the whole configuration on the default printer, a heading,
// one block per object in list order and a closing line, with progress in the
// status line. While it runs the Print menu item reads "&Stop Printing" and stops
// it before the next object; so does Esc, the stop request of the status line.
//
// What is printed for an object is the tool's decision: each object is handed to
// the tool's print event, and the tool prints its lines through PrintField.
//
// Without a default printer the printout goes into a PDF file in the user's
// documents folder instead, and a notice names the file afterwards.

#include "framework/printing/PrintLayout.h"

#include "model/ObjectList.h"
#include "model/ObjectRecord.h"

#include <QPointer>
#include <QString>

class Document;
class EditCycle;
class PrinterOutput;
class QAction;
class StatusLine;
class ToolLink;
struct EditorOptions;
struct ToolDescriptor;

class PrintCommands {
public:
    // The window's controls that the Print command drives: its menu item, which stops
    // a running print.
    struct Controls {
        const QPointer<QAction> &menuPrint;
    };

    // Prints `objects` of `document`, each through `pane`; a pending edit in
    // `editCycle` is settled first, `status` shows the progress.
    PrintCommands(const ObjectList &objects, PaneRecord &pane, const Document &document, EditCycle &editCycle,
                  StatusLine &status, const ToolLink &tool, const ToolDescriptor &descriptor,
                  const EditorOptions &options, Controls controls)
        : m_objects(objects),
          m_pane(pane),
          m_document(document),
          m_editCycle(editCycle),
          m_status(status),
          m_tool(tool),
          m_descriptor(descriptor),
          m_options(options),
          m_controls(controls)
    {
    }

    // Prints the configuration, or asks the running print to stop.
    void PrintCommand();
    // One labelled line of the running print, left out when the label is "-" or
    // when the value is empty and default values are not to be printed.
    void PrintField(const QString &label, const QString &value);
    void SetPageFont(const QString &name, int size) { m_layout.SetPageFont(name, size); }
    // "<name> on <port>" of the default printer, or "(nul)".
    static QString PrinterDescription();

    // PrintingActive: a print runs and no stop was asked for.
    bool isPrinting() const { return m_printingActive; }
    // The page layout of the last run.
    const PrintLayout &layout() const { return m_layout; }
    // The PDF file the last run wrote; empty when it went to a printer.
    const QString &pdfFile() const { return m_pdfFile; }

private:
    QString question(const QString &printer) const;
    QString documentBaseName() const;
    // The run after the question, on the default printer or, when `pdfPath` is
    // not empty, into that file (the next free name if it was taken meanwhile).
    // False when the printout could not be finished.
    bool run(PrinterOutput &output, QString &pdfPath);
    bool beginPdf(PrinterOutput &output, QString &path) const;
    // The heading and the objects; false when the run was stopped.
    bool printAll();
    void printObject(int index);

    const ObjectList &m_objects;
    PaneRecord &m_pane;
    const Document &m_document;
    EditCycle &m_editCycle;
    StatusLine &m_status;
    const ToolLink &m_tool;
    const ToolDescriptor &m_descriptor;
    const EditorOptions &m_options;
    Controls m_controls;
    PrintLayout m_layout;
    bool m_printingActive = false;
    QString m_pdfFile;
    // The objects the last run printed, and whether it was stopped before the end.
    int m_objectsPrinted = 0;
    bool m_stopped = false;
};
