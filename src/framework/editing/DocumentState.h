#pragma once
// The document's state as the edit cycle and the history read it (the document
// answers).

class DocumentState {
public:
    virtual ~DocumentState() = default;
    virtual bool isReadOnly() const = 0;
};
