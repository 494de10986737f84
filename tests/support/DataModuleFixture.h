#pragma once
// What the window tests over the data module hold: the service doubles, a program folder with
// its database and the data module, made before each test (or once for a suite of control tables)
// and dropped after it.
#include "DesignedControls.h"
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "datamodule/DMOrvane.h"

#include <memory>

struct DataModuleFixture
{
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<testing::TempProgramFolder> m_folder;
    std::unique_ptr<datamodule::TDMOrvane> m_dm;
    designed::BuiltWindow m_built;

    void setUpDataModule()
    {
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        m_dm = std::make_unique<datamodule::TDMOrvane>();
    }
    void tearDownDataModule()
    {
        m_built.clear();
        m_dm.reset();
        m_folder.reset();
        m_services.reset();
    }
    // A window built the way the program builds it (see designed::makeWindow).
    template <typename Window> std::unique_ptr<Window> make() { return designed::makeWindow<Window>(*m_dm); }
    // The same, built once while a table's rows are checked.
    template <typename Window> Window *built()
    {
        return m_built.get<Window>([this] { return make<Window>(); });
    }
};
