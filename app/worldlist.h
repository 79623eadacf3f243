// The world table: one row a world number, read by the game (its maker, its
// screen) and by the asset generator (its writer). Include it after defining
// TAV_WORLD(number, width, height, book, make, writer, name); each reader
// keeps the columns it needs. `make` is an expression giving the new world
// (nullptr where no world is built for the number), `writer` the generator's
// function that writes the world's own assets (nullptr where it has none).
// 13 has no world by design (no name): it runs the GUI alone, as does a
// number without a row, on the portrait screen. The book (book true) has no
// maker: it is started at set-up, and its own scenarios make its worlds.

TAV_WORLD(0, 320, 480, false, new CSliderPuzzleWorld, assetgenWriteSlider, "Slider puzzle")
TAV_WORLD(1, 320, 480, false, new CMapViewWorld(1), assetgenWriteMapView, "Map view")
TAV_WORLD(2, 480, 320, false, new CTubeDriverWorld(2), assetgenWriteTubeDriver, "Tube driver")
TAV_WORLD(3, 480, 320, false, new CGuitarStrummerWorld(3), assetgenWriteGuitar, "Guitar strummer")
TAV_WORLD(4, 640, 480, false, new CJOVInterfaceWorld(4), assetgenWriteJOV, "MIDI processing")
TAV_WORLD(5, 480, 320, false, new CIFSWorld(5), assetgenWritePictureEditorSmall, "Picture editor")
TAV_WORLD(6, 480, 320, false, new CGameReleaseHeirloom, assetgenWriteBoardGames, "Board games")
TAV_WORLD(7, 1024, 768, false, new CIFSWorld(7), assetgenWritePictureEditorLarge, "Picture editor (large)")
TAV_WORLD(8, 320, 480, false, initialised(new CMuseumGuide(8)), assetgenWriteMuseum, "Museum guide")
TAV_WORLD(9, 480, 320, false, initialised(new CMannequinWorld(9)), assetgenWriteMannequin, "Mannequin")
TAV_WORLD(10, 480, 320, false, new CToyWorldVisuals(10), assetgenWriteToyWorld, "Toy world")
TAV_WORLD(11, 320, 480, false, initialised(new CCubeSpinDemoWorld), assetgenWriteCubeSpin, "Cube spin")
TAV_WORLD(12, 320, 480, false, new ClockSimulator(12), assetgenWriteClock, "Clock")
TAV_WORLD(13, 320, 480, false, nullptr, nullptr, nullptr)
TAV_WORLD(14, 1024, 768, true, nullptr, assetgenWriteBook, "Picture book")
TAV_WORLD(15, 480, 320, false, new CSoftSynth(15), assetgenWriteSynth, "Software synthesizer")
TAV_WORLD(16, 640, 426, false, new AsteroidsGame, assetgenWriteShooter, "Arcade shooter")
