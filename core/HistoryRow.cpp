#include "HistoryRow.h"

#include "AppDelegate.h"

#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/ManagedObjectContext.h"

void HistoryRow::write(const QString &entity, const QString &valueAttribute, double value)
{
    AppDelegate *app = AppDelegate::shared();
    platform::ManagedObjectContext *context = app ? app->managedObjectContext() : nullptr;
    if (!context)
        return;
    platform::ManagedObject row = context->insertNewObject(entity);
    row.setValue(valueAttribute, value);
    row.setValue(QStringLiteral("date"), platform::Clock::now());
    // The error names the store's file, SQLite's reason and what to do; a failure met at
    // every write is logged once.
    platform::StoreError error;
    if (!context->save(&error) && !error.repeated)
        platform::Log::line(platform::Format::string(
            QStringLiteral("Errore durante il salvataggio: %@"), {error.localizedDescription}));
}
