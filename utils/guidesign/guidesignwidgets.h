// Widgets made from design records.
#pragma once

#include "utils/guidesign/guidesignformat.h"

class GUIDesign;
class tavWidget;

// An unregistered widget with the record's common settings applied; null
// for the geometry records and for an image button whose asset gives no
// texture. Asset indices that name no asset, or an asset of another kind,
// give no resource.
tavWidget* tavCreateDesignWidget(const tavGUIDesignWidgetRecord& record, const GUIDesign& design);
