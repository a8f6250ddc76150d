#pragma once
// A tool for framework tests: it keeps objects as plain records, knows nothing of
// channels, and records every hook call so that a test can see what the framework
// asked for and in which order.

#include "framework/editing/ToolHooks.h"
#include "framework/window/ObjectEditor.h"
#include "model/ObjectRecord.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <functional>

class TestTool : public ToolHooks {
public:
    explicit TestTool(ObjectEditor &editor) : m_editor(editor.toolAccess()) { editor.setTool(this); }

    // The document as ReadConfiguration finds it.
    QList<ObjectRecord> document;
    bool readable = true;
    bool lockedByOther = false;   // the file can only be opened for reading
    // What ReadConfiguration finds of the document against the one read before.
    DocumentComparison comparison = DocumentComparison::Unknown;
    // ApplyPane refuses the pane for this object index (-1: never).
    int refuseApplyFor = -1;
    // ValidatePane refuses a pane with one of these names.
    QStringList invalidNames;
    // Results of ToolEvent per code; unlisted codes answer Yes.
    QMap<ToolEventCode, ToolEventResult> results;
    // When set, answers every event in place of `results`.
    std::function<ToolEventResult(ToolEventCode)> answer;

    // What the framework asked for.
    QList<ToolEventCode> events;
    QStringList eventTexts;
    // The object of each per-object event (Delete, Cut, PrintObject), in order.
    QList<int> eventObjects;
    int reads = 0;
    bool lastReadAskedReadOnly = false;
    int shows = 0;
    QList<int> applied;

    int count(ToolEventCode code) const { return int(events.count(code)); }

    void InitTool() override { }
    void BindControls() override { }

    QString ObjectListText(int index) const override { return m_editor.objects[index][ObjectRecord::Name]; }

    bool ReadConfiguration(const QString &, bool &readOnly) override
    {
        ++reads;
        lastReadAskedReadOnly = readOnly;
        if (!readable)
            return false;
        m_editor.selection.ClearObjectList();
        for (const ObjectRecord &record : document) {
            m_editor.objects.count += 1;
            m_editor.objects[m_editor.objects.count] = record;
            m_editor.selection.addListRow(record[ObjectRecord::Name]);
        }
        readOnly = readOnly || lockedByOther;
        return true;
    }

    DocumentComparison comparedWithBefore() const override { return comparison; }

    void ShowObject() override { ++shows; }

    // As a tool does: each field showing the mixed-value marker takes the
    // object's own value.
    bool ApplyPane(int index) override
    {
        applied << index;
        if (index == refuseApplyFor)
            return false;
        for (int f = 1; f < ObjectRecord::FieldCount; ++f) {
            if (m_editor.pane[f] == MixedValue)
                m_editor.pane[f] = m_editor.objects[index][f];
        }
        return ValidatePane(index);
    }

    bool ValidatePane(int) override { return !invalidNames.contains(m_editor.pane[ObjectRecord::Name]); }

    ToolEventResult ToolEvent(ToolEventCode code, QString &text) override
    {
        events << code;
        eventTexts << text;
        if (code == ToolEventCode::ProposeName) {
            QString &name = m_editor.pane[ObjectRecord::Name];
            name = m_editor.objectOps.UniqueName(name, QStringLiteral("Channel1"));
        }
        return answer ? answer(code) : results.value(code, ToolEventResult::Yes);
    }

    ToolEventResult objectEvent(ToolEventCode code, int object) override
    {
        eventObjects << object;
        QString text;
        return ToolEvent(code, text);
    }

    // A record with a name and the given fields 2.. in order.
    static ObjectRecord record(const QString &name, const QStringList &fields = {})
    {
        ObjectRecord r;
        r[ObjectRecord::Name] = name;
        for (int i = 0; i < fields.size() && i + 2 < ObjectRecord::FieldCount; ++i)
            r[i + 2] = fields.at(i);
        return r;
    }

private:
    ToolAccess m_editor;
};
