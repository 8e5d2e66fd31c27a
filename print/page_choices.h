#pragma once

#include "print/core/page_options.h"

class PrintContext;

// The page choices the user made last (每页题数, 标题, the fields), kept in the program's
// settings file beside the record, where the edition of the presets is kept too; the defaults
// before any, or without a data folder.
PageOptions RememberedPages(const PrintContext& window);
void RememberPages(const PrintContext& window, const PageOptions& pages);
