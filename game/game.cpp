// Game subsystems are added folder by folder.
