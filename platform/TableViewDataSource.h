#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

class TableView;
class TableViewCell;

// A row's place in a table.
struct IndexPath
{
    int section = 0;
    int row = 0;
    friend bool operator==(const IndexPath &, const IndexPath &) = default;
    friend auto operator<=>(const IndexPath &, const IndexPath &) = default;
};

// What a table asks about its content.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView *) { return 1; }
    virtual int numberOfRowsInSection(TableView *tableView, int section) = 0;
    // A cell from the table's reuse queue (dequeueReusableCell) or a new one; the table
    // takes it over.
    virtual TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &path) = 0;
    virtual QString titleForHeaderInSection(TableView *, int) { return {}; }
    virtual QString titleForFooterInSection(TableView *, int) { return {}; }
};

// What a table tells about the user's doings and asks about geometry.
class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;
    virtual qreal heightForRowAtIndexPath(TableView *, const IndexPath &) { return 44; }
    virtual void didSelectRowAtIndexPath(TableView *, const IndexPath &) {}
};

} // namespace platform
