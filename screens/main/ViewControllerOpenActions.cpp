// The actions of the buttons that open the settings, history and photo screens. Those
// screens come with their own classes; until they are wired here the actions open nothing.
#include "ViewController.h"

void ViewController::openSettings() {}

void ViewController::openGraph() {}

void ViewController::takeOrChoosePhoto() {}

void ViewController::openSettingsEditRelAltitude() {}
